#include "report/report_format.h"

#include <QCoreApplication>
#include <QLocale>

#include <ctime>

#include "core/translated.h"

namespace tarnwick::report {
namespace {

// Lays the lines of a flow out under its heading.
const std::string kIndent = "  ";

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : std::string(separator)) + part;
    }
    return text;
}

std::string text_heading(const FlowReport& entry) {
    std::vector<std::string> parts;
    if (!entry.package_id.empty()) {
        parts.push_back(
            filled(QCoreApplication::translate("Report", "Package %1"), entry.package_id));
    }
    if (entry.artifact) {
        parts.push_back(filled(QCoreApplication::translate("Report", "Artefakt %1 (%2)"),
                               flow_name(entry), entry.flow_id));
        // A draft is called so, as the window does.
        parts.push_back(filled(QCoreApplication::translate("Report", "Version %1"),
                               entry.artifact->is_draft()
                                   ? filled(QCoreApplication::translate("Report", "Draft"))
                                   : flow_version(entry)));
    } else if (!entry.flow_id.empty()) {
        parts.push_back(
            filled(QCoreApplication::translate("Report", "Artefakt %1"), entry.flow_id));
    }
    return printable(joined(parts, ", "));
}

std::string text_block(const FlowReport& entry) {
    std::string block = text_heading(entry) + "\n";
    if (entry.error) {
        return block + kIndent +
               filled(QCoreApplication::translate("Report", "Fehler: %1"),
                      printable(*entry.error)) +
               "\n";
    }
    const FlowAnalysis& analysis = *entry.analysis;
    const auto& unused = analysis.usage.unused_resources;
    if (unused.empty()) {
        return block + kIndent +
               filled(QCoreApplication::translate("Report", "keine ungenutzten Ressourcen")) + "\n";
    }
    block += kIndent +
             filled(QCoreApplication::translate("Report", "%Ln ungenutzte Ressourcen:", nullptr,
                                                plural_count(unused.size()))) +
             "\n";
    for (const std::string& name : unused) {
        std::string line = kIndent + kIndent + name;
        const auto& types = types_of(analysis, name);
        if (!types.empty()) {
            line += " (" + joined(types, ", ") + ")";
        }
        auto needs = analysis.usage.unused_dependencies.find(name);
        if (needs != analysis.usage.unused_dependencies.end()) {
            line = filled(
                QCoreApplication::translate("Report", "%1; braucht %2"), line,
                joined(std::vector<std::string>(needs->second.begin(), needs->second.end()), ", "));
        }
        block += printable(line) + "\n";
    }
    return block;
}

}  // namespace

std::string summary_line(const ReportSummary& summary) {
    const QLocale locale;
    return filled(
        QCoreApplication::translate(
            "Report", "%1: %2 mit ungenutzten Ressourcen (%3), %4 sauber, %5",
            "{n flows analysed}: {n} with unused resources ({n files}), {n} clean, {n errors}"),
        QCoreApplication::translate("Report", "%Ln Artefakte analysiert", nullptr,
                                    plural_count(summary.flows)),
        locale.toString(static_cast<qulonglong>(summary.with_unused)),
        QCoreApplication::translate("Report", "%Ln Dateien", nullptr,
                                    plural_count(summary.unused_resources)),
        locale.toString(static_cast<qulonglong>(summary.clean)),
        QCoreApplication::translate("Report", "%Ln Fehler", nullptr, plural_count(summary.failed)));
}

std::string format_text(const Report& report) {
    std::string text =
        report.system
            ? filled(QCoreApplication::translate("Report", "Bericht für %1 (System %2), %3"),
                     printable(report.tenant), printable(*report.system), report.time)
            : filled(QCoreApplication::translate("Report", "Bericht für %1, %2"),
                     printable(report.tenant), report.time);
    text += "\n";
    for (const FlowReport& entry : report.flows) {
        text += "\n" + text_block(entry);
    }
    return text + "\n" + summary_line(summarize(report)) + "\n";
}

std::string format_csv(const Report& report) {
    std::string csv =
        csv_row({"package", "flow_id", "flow_name", "flow_version", "resource", "type"});
    for (const FlowReport& entry : report.flows) {
        if (!entry.analysis || entry.error) {
            continue;
        }
        for (const std::string& name : entry.analysis->usage.unused_resources) {
            std::vector<std::string> types = types_of(*entry.analysis, name);
            if (types.empty()) {
                types.emplace_back();
            }
            for (const std::string& type : types) {
                csv += csv_row({entry.package_id, entry.flow_id, flow_name(entry),
                                flow_version(entry), name, type});
            }
        }
    }
    return csv;
}

std::string format_report(const Report& report, OutputFormat format) {
    switch (format) {
        case OutputFormat::json:
            return format_json(report);
        case OutputFormat::csv:
            return format_csv(report);
        case OutputFormat::text:
            break;
    }
    return format_text(report);
}

int exit_code(const Report& report, bool fail_on_unused) {
    const ReportSummary summary = summarize(report);
    if (summary.failed > 0) {
        return kExitFailure;
    }
    if (fail_on_unused && summary.with_unused > 0) {
        return kExitUnusedFound;
    }
    return kExitDone;
}

std::string iso_utc(std::chrono::system_clock::time_point instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm calendar{};
    gmtime_r(&seconds, &calendar);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &calendar);
    return text;
}

}  // namespace tarnwick::report
