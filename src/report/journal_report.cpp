/*
 * Reads the cleanup journal for the report tool and renders it as text, JSON or CSV.
 * registered_journal_runs loads the registered systems from gui_systems.json. It then keeps only
 * the journal runs whose system name and base URL match one of those systems. format_journal turns
 * each kept run into a translated text block, an object in a JSON list, or a CSV row. The text
 * form passes every tenant-supplied value through printable.
 */
#include "report/journal_report.h"

#include <QCoreApplication>
#include <nlohmann/json.hpp>

#include <utility>

#include "core/error.h"
#include "core/translated.h"
#include "core/url_user_info.h"
#include "report/report_format.h"
#include "storage/cleanup_journal.h"
#include "storage/files.h"
#include "storage/system_config.h"

namespace tarnwick::report {

namespace {

using Json = nlohmann::ordered_json;

// Fixed English words, so JSON and CSV output stays the same in every language. Any kind other
// than cleanup reads as restore.
std::string kind_word(const JournalRun& run) {
    return run.kind == JournalRun::Kind::cleanup ? "cleanup" : "restore";
}

std::string state_word(const JournalRun& run) {
    switch (run.state) {
        case JournalRun::State::finished:
            return "finished";
        case JournalRun::State::aborted:
            return "aborted";
        case JournalRun::State::interrupted:
            return "interrupted";
    }
    // Reached only when `state` holds a value outside the three enumerators; such a state is
    // reported as finished.
    return "finished";
}

std::string state_text(const JournalRun& run) {
    // A restore's outcome comes from its two flags, not from its state. A created new version
    // outranks restored content, and with neither flag set the restore counts as failed.
    if (run.kind == JournalRun::Kind::restore) {
        return run.new_version_created
                   ? filled(QCoreApplication::translate("JournalReport", "wiederhergestellt"))
               : run.content_restored
                   ? filled(QCoreApplication::translate(
                         "JournalReport", "Inhalt wiederhergestellt, keine Version gespeichert"))
                   : filled(QCoreApplication::translate("JournalReport",
                                                        "fehlgeschlagen, nichts geändert"));
    }
    switch (run.state) {
        case JournalRun::State::finished:
            // A finished cleanup with even one failed deletion is shown as finished with errors.
            return run.failed.empty()
                       ? filled(QCoreApplication::translate("JournalReport", "abgeschlossen"))
                       : filled(QCoreApplication::translate("JournalReport",
                                                            "abgeschlossen mit Fehlern"));
        case JournalRun::State::aborted:
            return filled(QCoreApplication::translate("JournalReport", "abgebrochen"));
        case JournalRun::State::interrupted:
            return filled(QCoreApplication::translate("JournalReport", "unterbrochen"));
    }
    return "";
}

// make_printable is true only for the text form; the CSV rows pass the raw names.
std::string joined(const std::vector<std::string>& names, bool make_printable) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : "; ") + (make_printable ? printable(name) : name);
    }
    return text;
}

// An empty version gives "-" whether or not it was saved.
std::string version_text(const std::string& version, bool saved) {
    if (version.empty()) {
        return "-";
    }
    return saved ? filled(QCoreApplication::translate("JournalReport", "%1 (gespeichert)"),
                          printable(version))
                 : filled(QCoreApplication::translate("JournalReport", "%1 (nicht gespeichert)"),
                          printable(version));
}

std::string text_block(const JournalRun& run) {
    const bool cleanup = run.kind == JournalRun::Kind::cleanup;
    std::string block =
        printable(run.time) + "  " +
        (cleanup ? filled(QCoreApplication::translate("JournalReport", "Bereinigung"))
                 : filled(QCoreApplication::translate("JournalReport", "Wiederherstellung"))) +
        "  " + printable(run.system_name) + "  " + printable(run.flow_id);
    if (!run.flow_name.empty() && run.flow_name != run.flow_id) {
        block += " (" + printable(run.flow_name) + ")";
    }
    block += ": " + state_text(run) + "\n";
    block += filled(
        QCoreApplication::translate("JournalReport", "  Backup-Version: %1, neue Version: %2\n"),
        version_text(run.backup_version, cleanup ? run.backup_created : true),
        version_text(run.new_version, run.new_version_created));
    // The labels are only marked for the translation tools here; the actual lookup happens inside
    // the loop.
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {QT_TRANSLATE_NOOP("JournalReport", "geplant"), &run.planned},
        {QT_TRANSLATE_NOOP("JournalReport", "gelöscht"), &run.deleted},
        {QT_TRANSLATE_NOOP("JournalReport", "nicht gelöscht (Fehler)"), &run.failed},
        {QT_TRANSLATE_NOOP("JournalReport", "übersprungen"), &run.skipped},
    };
    for (const auto& [label, names] : lists) {
        // Empty lists are left out. The planned list appears only while the deleted list is empty:
        // planned 3 and deleted 2 gives just the deleted line.
        if (!names->empty() && (names != &run.planned || run.deleted.empty())) {
            block += std::string("  ") +
                     filled(QCoreApplication::translate("JournalReport", label)) + " (" +
                     std::to_string(names->size()) + "): " + joined(*names, true) + "\n";
        }
    }
    if (run.error) {
        block += filled(QCoreApplication::translate("JournalReport", "  Fehler: %1\n"),
                        printable(*run.error));
    }
    return block;
}

// base_url loses its user info before it is written. A missing error becomes JSON null rather than
// an empty text.
Json json_run(const JournalRun& run) {
    return Json{
        {"kind", kind_word(run)},
        {"state", state_word(run)},
        {"time", run.time},
        {"run_id", run.run_id},
        {"system", run.system_name},
        {"base_url", without_user_info(run.base_url)},
        {"package_id", run.package_id},
        {"flow_id", run.flow_id},
        {"flow_name", run.flow_name},
        {"backup_version", run.backup_version},
        {"backup_created", run.backup_created},
        {"new_version", run.new_version},
        {"new_version_created", run.new_version_created},
        {"planned", run.planned},
        {"deleted", run.deleted},
        {"failed", run.failed},
        {"skipped", run.skipped},
        {"content_restored", run.content_restored},
        {"cleanup_run_id", run.cleanup_run_id},
        {"error", run.error ? Json(*run.error) : Json(nullptr)},
    };
}

}  // namespace

std::vector<JournalRun> registered_journal_runs(const std::filesystem::path& settings_directory,
                                                const std::optional<std::string>& system) {
    const std::filesystem::path systems_file = settings_directory / "gui_systems.json";
    std::vector<std::pair<std::string, std::string>> registered;
    std::error_code missing;
    // exists with an error_code does not throw. A folder that cannot be examined counts as having
    // no systems file, so no run matches and the result is empty.
    if (std::filesystem::exists(systems_file, missing)) {
        // With exceptions off, malformed text yields a discarded value that is not an array.
        // Broken JSON and a well-formed non-array therefore raise the same error.
        const Json document = Json::parse(read_file(systems_file), nullptr, false);
        if (!document.is_array()) {
            throw Error(filled(
                QCoreApplication::translate("JournalReport", "Die Systemdatei %1 ist nicht lesbar"),
                systems_file.string()));
        }
        for (const Json& entry : document) {
            try {
                const SystemConfig config = SystemConfig::from_dict(entry);
                // Stored without user info. A run matches only if its own base_url was recorded in
                // that same form.
                registered.emplace_back(config.name, without_user_info(config.base_url));
            } catch (const Error&) {
                // An entry the window would not load either.
            }
        }
    }
    std::vector<JournalRun> runs;
    // Each run is matched against the registered systems in journal order. The break takes a run
    // at most once, even when two entries share the same name and URL. The run is moved only on a
    // match, and the journal vector is discarded afterwards.
    for (JournalRun& run : read_journal(CleanupJournal::file_in(settings_directory))) {
        for (const auto& [name, base_url] : registered) {
            if (run.system_name == name && run.base_url == base_url &&
                (!system || *system == name)) {
                runs.push_back(std::move(run));
                break;
            }
        }
    }
    return runs;
}

std::string format_journal(const std::vector<JournalRun>& runs, OutputFormat format) {
    switch (format) {
        case OutputFormat::json: {
            Json list = Json::array();
            for (const JournalRun& run : runs) {
                list.push_back(json_run(run));
            }
            // ASCII only: every control character and every character past ASCII escaped.
            std::string text = Json{{"journal", std::move(list)}}.dump(
                2, ' ', true, nlohmann::json::error_handler_t::replace);
            std::string out;
            for (char c : text) {
                out += c == '\x7f' ? std::string("\\u007f") : std::string(1, c);
            }
            return out + "\n";
        }
        case OutputFormat::csv: {
            // The header and every row hold the same 13 columns in the same order, so a new column
            // must go into both. Unlike text and JSON, CSV carries no planned list.
            std::string csv = csv_row({"time", "kind", "state", "system", "flow_id", "flow_name",
                                       "backup_version", "new_version", "new_version_created",
                                       "deleted", "failed", "skipped", "error"});
            for (const JournalRun& run : runs) {
                csv += csv_row({run.time, kind_word(run), state_word(run), run.system_name,
                                run.flow_id, run.flow_name, run.backup_version, run.new_version,
                                run.new_version_created ? "true" : "false",
                                joined(run.deleted, false), joined(run.failed, false),
                                joined(run.skipped, false), run.error.value_or("")});
            }
            return csv;
        }
        // Text is handled after the switch.
        case OutputFormat::text:
            break;
    }
    // Only the text form gets this message. JSON gives an empty list and CSV just the header row.
    if (runs.empty()) {
        return filled(
            QCoreApplication::translate("JournalReport", "Keine Bereinigungen verzeichnet.\n"));
    }
    std::string text;
    for (const JournalRun& run : runs) {
        text += text_block(run);
    }
    return text;
}

}  // namespace tarnwick::report
