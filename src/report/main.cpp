// tarnwick-report: analyses a tenant's integration flows from the command line and reports their
// unused resources. It only reads from the tenant.
#include <unistd.h>

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <optional>

#include "analysis/local_time_zone.h"
#include "core/language.h"
#include "core/no_core_dumps.h"
#include "core/translated.h"
#include "core/url_user_info.h"
#include "core/wipe.h"
#include "report/journal_report.h"
#include "report/report_cache.h"
#include "report/report_format.h"
#include "report/report_options.h"
#include "report/report_run.h"
#include "report/standard_output_to_errors.h"
#include "report/tenant_connection.h"
#include "storage/keychain_credential_store.h"
#include "storage/settings_directory.h"
#include "tenant/artifact_client.h"
#include "tenant/integration_package_client.h"
#include "tenant/trusted_roots.h"

namespace tarnwick::report {
namespace {

// Standard error takes errors, the verbose account and progress; standard output only the
// report.
class Messages {
public:
    // `terminal` tells whether standard error is a terminal; it decides whether progress lines
    // appear at all.
    Messages(bool verbose, bool terminal) : verbose_(verbose), terminal_(terminal) {}

    void error(const std::string& text) const {
        std::cerr << filled(QCoreApplication::translate("Report", "Fehler: %1"), text) << std::endl;
    }
    // Said whether --verbose is given or not.
    void note(const std::string& text) const { std::cerr << text << std::endl; }
    void detail(const std::string& text) const {
        if (verbose_) {
            std::cerr << text << std::endl;
        }
    }
    // A progress line that the next one overwrites; only on a terminal and without --verbose,
    // whose lines it would overwrite.
    void progress(const std::string& text) const {
        if (terminal_ && !verbose_) {
            // \r returns to the start of the line and ESC[K clears the rest of it. A shorter line
            // then leaves nothing of a longer one behind.
            std::cerr << "\r\033[K" << text << std::flush;
        }
    }
    // An empty progress line clears the last one. Like any progress line, it does nothing off a
    // terminal or with --verbose.
    void end_progress() const { progress(""); }

private:
    bool verbose_;
    bool terminal_;
};

// Every value that reaches the log passes through printable, and both URLs lose their user info
// first. For the client secret only its source is named, never its value.
void describe(const TenantConnection& connection, const Messages& messages) {
    const ConnectionSettings& settings = connection.settings;
    if (connection.system) {
        messages.detail(filled(QCoreApplication::translate("Report", "System: %1"),
                               printable(*connection.system)));
    }
    messages.detail(filled(QCoreApplication::translate("Report", "Tenant: %1"),
                           printable(without_user_info(settings.BASE_URL))));
    messages.detail(filled(QCoreApplication::translate("Report", "Token-Endpunkt: %1"),
                           printable(without_user_info(settings.TOKEN_URL))));
    messages.detail(filled(QCoreApplication::translate("Report", "Client-ID: %1"),
                           printable(settings.CLIENT_ID)));
    messages.detail(connection.system
                        ? filled(QCoreApplication::translate(
                              "Report", "Client-Secret: aus dem Schlüsselbund (nicht angezeigt)"))
                        : filled(QCoreApplication::translate(
                                     "Report", "Client-Secret: aus %1 (nicht angezeigt)"),
                                 "TARNWICK_CLIENT_SECRET"));
    // Trust that differs from the system's is worth a line in every run's log.
    if (connection.options.ca_bundle_path) {
        // Written with note, so it appears even without --verbose.
        messages.note(printable(own_roots_note(*connection.options.ca_bundle_path)));
    } else {
        messages.detail(filled(QCoreApplication::translate(
            "Report", "Vertrauenswürdige Zertifikate: die des Systems")));
    }
}

std::string entry_label(const FlowReport& entry) {
    if (!entry.flow_id.empty()) {
        return filled(QCoreApplication::translate("Report", "Artefakt %1"),
                      printable(entry.flow_id));
    }
    return filled(QCoreApplication::translate("Report", "Package %1"), printable(entry.package_id));
}

int run(const ReportOptions& options, TenantConnection connection) {
    // Standard error is checked, since progress goes there; redirecting it to a file turns
    // progress lines off.
    const Messages messages(options.verbose, ::isatty(STDERR_FILENO) == 1);
    describe(connection, messages);
    // The tenant URL is recorded without user info, together with the start time in UTC. The flows
    // and shared scripts are filled in further down.
    Report report{without_user_info(connection.settings.BASE_URL),
                  connection.system,
                  iso_utc(std::chrono::system_clock::now()),
                  {},
                  {}};

    std::shared_ptr<OAuth2Client> client;
    try {
        client = std::make_shared<OAuth2Client>(connection.settings, connection.options);
    } catch (const std::exception& failure) {
        // The secret is wiped on the failure path too, so it leaves connection.settings whichever
        // way construction ends.
        wipe(connection.settings.CLIENT_SECRET);
        messages.error(
            filled(QCoreApplication::translate("Report", "Verbindung fehlgeschlagen: %1"),
                   printable(failure.what())));
        return kExitFailure;
    }
    wipe(connection.settings.CLIENT_SECRET);
    messages.detail(filled(QCoreApplication::translate("Report", "Token erhalten")));
    // Both clients share the one OAuth2Client through the shared pointer.
    IntegrationPackageClient packages(client);
    ArtifactClient artifacts(client);

    messages.progress(filled(QCoreApplication::translate("Report", "Lade die Artefaktliste...")));
    try {
        // Failing to list the artifacts ends the run. Failures of single entries during analysis
        // are kept in each entry and reported once analysis is done.
        report.flows = select_flows(packages, artifacts, options);
    } catch (const std::exception& failure) {
        messages.end_progress();
        messages.error(printable(failure.what()));
        return kExitFailure;
    }
    messages.detail(filled(QCoreApplication::translate(
                               "Report", "%1 Einträge ausgewählt, bis zu %2 Analysen gleichzeitig"),
                           report.flows.size(), options.jobs));

    // The cache is chosen from the options and the tenant URL without user info. Its memory and
    // collection_memory feed the two analysis steps below.
    const ReportCache cache =
        open_report_cache(options, default_settings_directory(), report.tenant);
    // Held in an optional so it can end at a chosen point. It lives through analyse_flows and
    // resolve_shared_scripts and is reset before the progress line is cleared and the report goes
    // to standard output.
    std::optional<StandardOutputToErrors> storage_lines_to_errors(std::in_place);
    analyse_flows(
        artifacts, report.flows, options.jobs,
        [&](std::size_t done, std::size_t total, const FlowReport& finished) {
            const std::string count =
                "[" + std::to_string(done) + "/" + std::to_string(total) + "] ";
            messages.progress(count + entry_label(finished));
            messages.detail(count +
                            (finished.error
                                 ? filled(QCoreApplication::translate("Report", "Fehler: %1"),
                                          entry_label(finished))
                                 : filled(QCoreApplication::translate("Report", "fertig: %1"),
                                          entry_label(finished))));
        },
        cache.memory);
    messages.progress(
        filled(QCoreApplication::translate("Report", "Lade die Script Collections...")));
    report.shared_scripts = resolve_shared_scripts(
        packages, artifacts, report.flows, options.package_ids.empty() && options.flow_ids.empty(),
        options.jobs, cache.collection_memory);
    storage_lines_to_errors.reset();
    messages.end_progress();

    // Printed after the progress line is cleared, so no error is overwritten. The report is still
    // written afterwards.
    for (const FlowReport& entry : report.flows) {
        if (entry.error) {
            messages.error(entry_label(entry) + ": " + printable(*entry.error));
        }
    }
    for (const std::string& failure : report.shared_scripts.failures) {
        messages.error(printable(failure));
    }
    std::cout << format_report(report, options.format) << std::flush;
    // The stream state is checked after the flush, so a failed write yields kExitFailure instead
    // of a run that looks successful.
    if (!std::cout) {
        messages.error(filled(QCoreApplication::translate(
            "Report", "Der Bericht konnte nicht auf die Standardausgabe geschrieben werden")));
        return kExitFailure;
    }
    // The summary goes to standard error, and only with --verbose, after the full report.
    messages.detail(summary_line(summarize(report)));
    // The exit code depends on the report and on the two fail options.
    return exit_code(report, options.fail_on_unused, options.fail_on_broken);
}

// Prints the journal of the registered systems; touches neither a tenant nor the credential
// store.
int run_journal(const ReportOptions& options) {
    std::vector<JournalRun> runs;
    try {
        // Journal mode reads only the settings folder. Any error here is a plain failure, not a
        // usage error.
        runs = registered_journal_runs(default_settings_directory(), options.system);
    } catch (const std::exception& failure) {
        std::cerr << filled(QCoreApplication::translate("Report", "Fehler: %1"),
                            printable(failure.what()))
                  << std::endl;
        return kExitFailure;
    }
    std::cout << format_journal(runs, options.format) << std::flush;
    if (!std::cout) {
        std::cerr << filled(QCoreApplication::translate(
                         "Report",
                         "Fehler: Das Protokoll konnte nicht auf die Standardausgabe geschrieben "
                         "werden"))
                  << std::endl;
        return kExitFailure;
    }
    return kExitDone;
}

int run_command(int argc, char** argv) {
    // argv[0], the program name, is left out of the parsed arguments.
    const ParsedArguments parsed = parse_arguments(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* request = std::get_if<InfoRequest>(&parsed)) {
        // The version text is joined at compile time from the TARNWICK_VERSION macro.
        std::cout << (*request == InfoRequest::help ? help_text()
                                                    : "tarnwick-report " TARNWICK_VERSION "\n");
        return kExitDone;
    }
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::cerr << filled(QCoreApplication::translate("Report", "Fehler: %1"), usage->message)
                  << "\n\n"
                  << usage_text();
        return kExitUsage;
    }
    const ReportOptions& options = std::get<ReportOptions>(parsed);
    // Journal mode returns before a connection is built, so no credentials are read.
    if (options.journal) {
        return run_journal(options);
    }

    TenantConnection connection;
    try {
        // With --system, the connection comes from the registry and the keychain; otherwise from
        // the process environment.
        if (options.system) {
            connection = connection_from_registry(default_settings_directory(),
                                                  std::make_shared<KeychainCredentialStore>(),
                                                  *options.system);
        } else {
            connection = connection_from_environment(process_environment());
        }
    } catch (const ConfigurationError& failure) {
        std::cerr << filled(QCoreApplication::translate("Report", "Fehler: %1"),
                            printable(failure.what()))
                  << "\n\n"
                  << usage_text();
        return kExitUsage;
    } catch (const std::exception& failure) {
        std::cerr << filled(QCoreApplication::translate("Report", "Fehler: %1"),
                            printable(failure.what()))
                  << std::endl;
        return kExitFailure;
    }
    return run(options, std::move(connection));
}

}  // namespace
}  // namespace tarnwick::report

int main(int argc, char** argv) {
    // Runs first, before any credential is read into memory.
    tarnwick::disable_core_dumps();
    tarnwick::name_local_time_zone();
    // The credential store waits for its answers in a Qt event loop; the texts need the
    // application's translation.
    QCoreApplication application(argc, argv);
    // Installed once the application object exists and before the first translated text is
    // produced.
    tarnwick::install_language(application);
    return tarnwick::report::run_command(argc, argv);
}
