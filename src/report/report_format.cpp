/*
 * Renders a finished Report as text, JSON or CSV, works out the exit code from its summary, and
 * formats instants for the report header. format_report picks the format. The text path writes a
 * header, then one block per flow entry (heading, unused resources or error, references to script
 * collections), then one block per script collection, then failures and the summary line. The CSV
 * path writes one row per unused resource and type, per flow reference and per unused collection
 * script. Visible words go through QCoreApplication::translate in the "Report" context, and text
 * from the tenant goes through printable.
 */
#include "report/report_format.h"

#include <QCoreApplication>
#include <QLocale>

#include <ctime>

#include "analysis/shared_script_resolution.h"
#include "core/translated.h"

namespace tarnwick::report {
namespace {

// Lays the lines of a flow out under its heading.
const std::string kIndent = "  ";

// The separator goes in only once text is non-empty, so {"a", "b"} with ", " gives "a, b", an
// empty list gives "", and empty leading parts add no separator.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : std::string(separator)) + part;
    }
    return text;
}

// Any status outside the three named cases, including unknown, ends as "unbekannt" after the
// switch.
std::string status_text(SharedScriptStatus status) {
    switch (status) {
        case SharedScriptStatus::found:
            return filled(QCoreApplication::translate("Report", "gefunden"));
        case SharedScriptStatus::missing_script:
            return filled(QCoreApplication::translate("Report", "Skript fehlt"));
        case SharedScriptStatus::missing_collection:
            return filled(QCoreApplication::translate("Report", "Script Collection fehlt"));
        case SharedScriptStatus::unknown:
            break;
    }
    return filled(QCoreApplication::translate("Report", "unbekannt"));
}

// "SC_Utils / Header.groovy: gefunden", or without a script "SC_Utils: gefunden".
std::string reference_line(const SharedScriptReference& reference, SharedScriptStatus status) {
    return reference.script ? filled(QCoreApplication::translate("Report", "%1 / %2: %3"),
                                     reference.collection, *reference.script, status_text(status))
                            : filled(QCoreApplication::translate("Report", "%1: %2"),
                                     reference.collection, status_text(status));
}

// Returns nothing for a flow without references, so no "Script Collections:" heading appears;
// otherwise each reference sits one indent deeper than that heading.
std::string shared_script_lines(const std::vector<ResolvedReference>& resolved) {
    if (resolved.empty()) {
        return {};
    }
    std::string lines =
        kIndent + filled(QCoreApplication::translate("Report", "Script Collections:")) + "\n";
    for (const ResolvedReference& reference : resolved) {
        lines += kIndent + kIndent +
                 printable(reference_line(reference.reference, reference.status)) + "\n";
    }
    return lines;
}

// After the heading, each script gets one of three lines: the flows that use it, "von keinem
// Artefakt genutzt" when unused_scripts is set, or "noch nicht bekannt" when it is absent, because
// then an unused script cannot be told from one used by an unanalysed flow.
std::string collection_block(const CollectionUse& use) {
    const ScriptCollection& collection = use.collection;
    std::string block =
        printable(filled(QCoreApplication::translate(
                             "Report", "Script Collection %1 (%2), Version %3, Package %4"),
                         collection.id, collection.name, collection.version,
                         collection.package_id)) +
        "\n";
    // Unreadable scripts end the block at once, so this collection's broken references are not
    // listed.
    if (!collection.scripts) {
        return block + kIndent +
               filled(QCoreApplication::translate("Report", "Skripte nicht lesbar")) + "\n";
    }
    for (const std::string& script : *collection.scripts) {
        // at throws std::out_of_range for a script without an entry, so used_by must hold one,
        // possibly empty, for every listed script.
        const std::vector<std::string>& flows = use.used_by.at(script);
        std::string line =
            !flows.empty() ? filled(QCoreApplication::translate("Report", "%1: genutzt von %2"),
                                    script, joined(flows, ", "))
            : use.unused_scripts
                ? filled(QCoreApplication::translate("Report", "%1: von keinem Artefakt genutzt"),
                         script)
                : filled(
                      QCoreApplication::translate("Report",
                                                  "%1: ungenutzt? noch nicht bekannt (nicht alle "
                                                  "Artefakte analysiert)"),
                      script);
        block += kIndent + printable(line) + "\n";
    }
    for (const BrokenReference& broken : use.broken) {
        block += kIndent +
                 printable(filled(
                     QCoreApplication::translate("Report", "defekt in %1: %2"), broken.flow_id,
                     reference_line(broken.resolved.reference, broken.resolved.status))) +
                 "\n";
    }
    return block;
}

// Joins the parts that exist with ", ", e.g. "Package P1, Artefakt Orders (F1), Version 1.0.2";
// without artifact details only the flow id is shown, and with neither id the heading is empty.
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

std::string unused_lines(const FlowReport& entry) {
    std::string block;
    // An error replaces the whole list: a failed entry shows one error line and nothing about
    // resources.
    if (entry.error) {
        return kIndent +
               filled(QCoreApplication::translate("Report", "Fehler: %1"),
                      printable(*entry.error)) +
               "\n";
    }
    // Every entry without an error must carry an analysis, since it is dereferenced here without a
    // check.
    const FlowAnalysis& analysis = *entry.analysis;
    const auto& unused = analysis.usage.unused_resources;
    if (unused.empty()) {
        return kIndent +
               filled(QCoreApplication::translate("Report", "keine ungenutzten Ressourcen")) + "\n";
    }
    // %Ln takes the count through plural_count, so translate picks the plural form and writes the
    // number.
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
        // Appends what the resource needs among the unused ones, e.g. "a.xsd (xsd); braucht b.xsd,
        // c.xsd"; the values are copied into a vector because joined takes one.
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

// Its heading, its unused resources or failure, and its references to script collections.
std::string text_block(const Report& report, const FlowReport& entry) {
    return text_heading(entry) + "\n" + unused_lines(entry) +
           shared_script_lines(shared_scripts_of(report, entry));
}

}  // namespace

// The plain counts are formatted with the default QLocale and the others by translate through %Ln;
// the third argument of the outer translate describes the placeholders for translators.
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

// Output order: header line, then a blank line before each flow block, each collection block and
// each failure, then the broken-references line and the summary.
std::string format_text(const Report& report) {
    std::string text =
        report.system
            ? filled(QCoreApplication::translate("Report", "Bericht für %1 (System %2), %3"),
                     printable(report.tenant), printable(*report.system), report.time)
            : filled(QCoreApplication::translate("Report", "Bericht für %1, %2"),
                     printable(report.tenant), report.time);
    text += "\n";
    for (const FlowReport& entry : report.flows) {
        text += "\n" + text_block(report, entry);
    }
    const SharedScriptReport& shared = report.shared_scripts;
    for (const CollectionUse& use : shared.resolution.collections) {
        text += "\n" + collection_block(use);
    }
    for (const std::string& failure : shared.failures) {
        text += "\n" +
                filled(QCoreApplication::translate("Report", "Fehler: %1"), printable(failure)) +
                "\n";
    }
    // summarize runs once and feeds both the broken-reference count and the summary line.
    const ReportSummary summary = summarize(report);
    // The broken-references line appears only when there is any collection, broken reference or
    // failure; otherwise a lone blank line still separates the summary from the blocks.
    if (!shared.resolution.collections.empty() || !shared.resolution.broken.empty() ||
        !shared.failures.empty()) {
        text += "\n" +
                filled(QCoreApplication::translate(
                    "Report", "%Ln defekte Referenzen auf Script Collections", nullptr,
                    plural_count(summary.broken_references))) +
                "\n";
    } else {
        text += "\n";
    }
    return text + summary_line(summary) + "\n";
}

// Every row has nine cells in the header's order, with the cells that do not apply left empty.
std::string format_csv(const Report& report) {
    std::string csv = csv_row({"package", "flow_id", "flow_name", "flow_version", "resource",
                               "type", "collection", "script", "status"});
    for (const FlowReport& entry : report.flows) {
        // Entries that failed or have no analysis add no rows at all, not even for their script
        // collection references.
        if (!entry.analysis || entry.error) {
            continue;
        }
        for (const std::string& name : entry.analysis->usage.unused_resources) {
            std::vector<std::string> types = types_of(*entry.analysis, name);
            // A resource without listed types still gets one row with an empty type; one with
            // types {"xsd", "wsdl"} gets two.
            if (types.empty()) {
                types.emplace_back();
            }
            for (const std::string& type : types) {
                csv += csv_row({entry.package_id, entry.flow_id, flow_name(entry),
                                flow_version(entry), name, type, "", "", ""});
            }
        }
        // Reference rows leave resource and type empty; a reference to a whole collection has an
        // empty script cell.
        for (const ResolvedReference& reference : shared_scripts_of(report, entry)) {
            csv +=
                csv_row({entry.package_id, entry.flow_id, flow_name(entry), flow_version(entry), "",
                         "", reference.reference.collection,
                         reference.reference.script.value_or(""), status_word(reference.status)});
        }
    }
    // Unused-script rows carry only package, collection and script; when unused_scripts is absent,
    // value_or gives an empty list and no rows.
    for (const CollectionUse& use : report.shared_scripts.resolution.collections) {
        for (const std::string& script : use.unused_scripts.value_or(std::vector<std::string>{})) {
            csv += csv_row({use.collection.package_id, "", "", "", "", "", use.collection.id,
                            script, "unused"});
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

// A failed entry wins over both flags: with failed 1, with_unused 2 and fail_on_unused set, the
// code is 3. Without flags, unused resources and broken references still give 0.
int exit_code(const Report& report, bool fail_on_unused, bool fail_on_broken) {
    const ReportSummary summary = summarize(report);
    if (summary.failed > 0) {
        return kExitFailure;
    }
    if ((fail_on_unused && summary.with_unused > 0) ||
        (fail_on_broken && summary.broken_references > 0)) {
        return kExitUnusedFound;
    }
    return kExitDone;
}

// gmtime_r fills a tm owned here rather than a shared buffer; the 20-character result and its
// terminator fit the 32-byte buffer for four-digit years.
std::string iso_utc(std::chrono::system_clock::time_point instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm calendar{};
    gmtime_r(&seconds, &calendar);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &calendar);
    return text;
}

}  // namespace tarnwick::report
