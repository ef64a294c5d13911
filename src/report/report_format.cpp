#include "report/report_format.h"

#include <QCoreApplication>
#include <QLocale>

#include <ctime>
#include <nlohmann/json.hpp>

#include "analysis/shared_script_resolution.h"
#include "core/ascii.h"
#include "core/translated.h"

#include "analysis/utf8.h"

namespace tarnwick::report {
namespace {

using Json = nlohmann::ordered_json;

// Lays the lines of a flow out under its heading.
const std::string kIndent = "  ";

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : std::string(separator)) + part;
    }
    return text;
}

const std::vector<std::string>& types_of(const FlowAnalysis& analysis, const std::string& name) {
    static const std::vector<std::string> none;
    auto types = analysis.listed_types.find(name);
    return types == analysis.listed_types.end() ? none : types->second;
}

std::string flow_name(const FlowReport& entry) {
    return entry.artifact ? entry.artifact->name.value_or("") : "";
}

std::string flow_version(const FlowReport& entry) {
    return entry.artifact ? entry.artifact->version.value_or("") : "";
}

const std::vector<ResolvedReference>& resolved_of(const Report& report, const FlowReport& entry) {
    static const std::vector<ResolvedReference> none;
    const auto& flows = report.shared_scripts.resolution.flows;
    const auto found = flows.find(entry.flow_id);
    return found == flows.end() ? none : found->second;
}

Json or_null(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

bool is_broken(SharedScriptStatus status) {
    return status == SharedScriptStatus::missing_script ||
           status == SharedScriptStatus::missing_collection;
}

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

std::string collection_block(const CollectionUse& use) {
    const ScriptCollection& collection = use.collection;
    std::string block =
        printable(filled(QCoreApplication::translate(
                             "Report", "Script Collection %1 (%2), Version %3, Package %4"),
                         collection.id, collection.name, collection.version,
                         collection.package_id)) +
        "\n";
    if (!collection.scripts) {
        return block + kIndent +
               filled(QCoreApplication::translate("Report", "Skripte nicht lesbar")) + "\n";
    }
    for (const std::string& script : *collection.scripts) {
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

std::string text_heading(const FlowReport& entry) {
    std::vector<std::string> parts;
    if (!entry.package_id.empty()) {
        parts.push_back(
            filled(QCoreApplication::translate("Report", "Package %1"), entry.package_id));
    }
    if (entry.artifact) {
        parts.push_back(filled(QCoreApplication::translate("Report", "Artefakt %1 (%2)"),
                               flow_name(entry), entry.flow_id));
        // A listed version "Active" is a draft, and the window calls it so.
        const std::string version = flow_version(entry);
        parts.push_back(filled(QCoreApplication::translate("Report", "Version %1"),
                               equal_ignoring_ascii_case(version, "Active")
                                   ? filled(QCoreApplication::translate("Report", "Draft"))
                                   : version));
    } else if (!entry.flow_id.empty()) {
        parts.push_back(
            filled(QCoreApplication::translate("Report", "Artefakt %1"), entry.flow_id));
    }
    return printable(joined(parts, ", "));
}

std::string unused_lines(const FlowReport& entry) {
    std::string block;
    if (entry.error) {
        return kIndent +
               filled(QCoreApplication::translate("Report", "Fehler: %1"),
                      printable(*entry.error)) +
               "\n";
    }
    const FlowAnalysis& analysis = *entry.analysis;
    const auto& unused = analysis.usage.unused_resources;
    if (unused.empty()) {
        return kIndent +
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

// Its heading, its unused resources or failure, and its references to script collections.
std::string text_block(const Report& report, const FlowReport& entry) {
    return text_heading(entry) + "\n" + unused_lines(entry) +
           shared_script_lines(resolved_of(report, entry));
}

Json named_resources(const std::set<std::string>& names, const FlowAnalysis& analysis) {
    Json list = Json::array();
    for (const std::string& name : names) {
        list.push_back(Json{{"name", name}, {"types", types_of(analysis, name)}});
    }
    return list;
}

Json or_null(const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(text);
}

Json json_shared_scripts(const std::vector<ResolvedReference>& resolved) {
    Json list = Json::array();
    for (const ResolvedReference& reference : resolved) {
        list.push_back({{"collection", reference.reference.collection},
                        {"script", or_null(reference.reference.script)},
                        {"status", status_word(reference.status)}});
    }
    return list;
}

Json json_collection(const CollectionUse& use) {
    const ScriptCollection& collection = use.collection;
    Json used_by = Json::object();
    for (const auto& [script, flows] : use.used_by) {
        used_by[script] = flows;
    }
    Json broken = Json::array();
    for (const BrokenReference& reference : use.broken) {
        broken.push_back({{"flow", reference.flow_id},
                          {"script", or_null(reference.resolved.reference.script)},
                          {"status", status_word(reference.resolved.status)}});
    }
    return {{"package", collection.package_id},
            {"id", collection.id},
            {"name", collection.name},
            {"version", collection.version},
            {"scripts", collection.scripts ? Json(*collection.scripts) : Json(nullptr)},
            {"used_by", std::move(used_by)},
            {"flows", use.flows},
            {"unused_scripts", use.unused_scripts ? Json(*use.unused_scripts) : Json(nullptr)},
            {"broken", std::move(broken)}};
}

Json json_entry(const Report& report, const FlowReport& entry) {
    Json object{{"package", or_null(entry.package_id)},
                {"id", or_null(entry.flow_id)},
                {"name", entry.artifact ? Json(flow_name(entry)) : Json(nullptr)},
                {"version", entry.artifact ? Json(flow_version(entry)) : Json(nullptr)}};
    if (entry.error) {
        object["error"] = *entry.error;
        return object;
    }
    const FlowAnalysis& analysis = *entry.analysis;
    object["used"] = named_resources(analysis.usage.used_resources, analysis);
    Json unused = named_resources(analysis.usage.unused_resources, analysis);
    for (Json& resource : unused) {
        const auto size = analysis.usage.unused_sizes.find(resource["name"].get<std::string>());
        resource["bytes"] = size == analysis.usage.unused_sizes.end() ? 0 : size->second;
    }
    object["unused"] = std::move(unused);
    object["bytes"] = unused_bytes(analysis.usage);
    Json dependencies = Json::object();
    for (const auto& [name, needs] : analysis.usage.unused_dependencies) {
        dependencies[name] = needs;
    }
    object["unused_dependencies"] = std::move(dependencies);
    object["shared_scripts"] = json_shared_scripts(resolved_of(report, entry));
    object["error"] = nullptr;
    return object;
}

// A spreadsheet takes a cell that begins with one of these for a formula (a tenant may name a
// flow "=HYPERLINK(...)"); a leading single quote makes it text.
bool opens_a_formula(const std::string& text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string::npos;
}

std::string csv_field(const std::string& field) {
    // Escaped as the text output is: a CSV file shown in a terminal must not drive it.
    std::string text = printable(field);
    if (opens_a_formula(text)) {
        text.insert(0, 1, '\'');
    }
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

// Invisible characters that change how a line reads: the bidirectional controls U+202A to
// U+202E and U+2066 to U+2069 and the marks U+200E, U+200F and U+061C reorder what follows, so a
// name could show as another; U+2028 and U+2029 break the line; U+FEFF hides between letters.
// Returns the code point of such a character, or 0.
unsigned format_character(std::string_view character) {
    const auto byte = [&character](std::size_t index) {
        return static_cast<unsigned char>(character[index]);
    };
    if (character.size() == 2) {
        return byte(0) == 0xD8 && byte(1) == 0x9C ? 0x061C : 0;
    }
    if (character.size() != 3) {
        return 0;
    }
    const unsigned code = ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    const bool bidi = (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    const bool hidden =
        code == 0x200E || code == 0x200F || code == 0x2028 || code == 0x2029 || code == 0xFEFF;
    return bidi || hidden ? code : 0;
}

// "\uNNNN" (uppercase hex digits, or lowercase for JSON).
std::string u_escape(unsigned code, bool lowercase = false) {
    static constexpr char kUpper[] = "0123456789ABCDEF";
    static constexpr char kLower[] = "0123456789abcdef";
    const char* digits = lowercase ? kLower : kUpper;
    std::string out = "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += digits[(code >> shift) & 0x0F];
    }
    return out;
}

// nlohmann's dump leaves DEL, the C1 controls (U+0080 to U+009F) and the format characters
// above raw; a terminal or viewer may act on them. Outside strings neither can occur, and inside
// them every C2 byte starts a two-byte character, since invalid UTF-8 was replaced before.
std::string escape_json_controls(const std::string& json) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(json.size());
    for (std::size_t index = 0; index < json.size(); ++index) {
        const auto byte = static_cast<unsigned char>(json[index]);
        const auto next = index + 1 < json.size() ? static_cast<unsigned char>(json[index + 1]) : 0;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        const unsigned format = index + length <= json.size()
                                    ? format_character(std::string_view(json).substr(index, length))
                                    : 0;
        if (format != 0) {
            out += u_escape(format, true);
            index += length - 1;
        } else if (byte == 0x7F) {
            out += "\\u007f";
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            out += "\\u00";
            out += kHex[next >> 4];
            out += kHex[next & 0x0F];
            ++index;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

// Length of the well-formed UTF-8 character that starts at `index` with a byte outside ASCII,
// or 0.
std::size_t utf8_length_at(std::string_view text, std::size_t index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || index + length > text.size() ||
        find_invalid_utf8(text.substr(index, length))) {
        return 0;
    }
    return length;
}

}  // namespace

std::string csv_row(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        row += (index == 0 ? "" : ",") + csv_field(fields[index]);
    }
    return row + "\n";
}

ReportSummary summarize(const Report& report) {
    ReportSummary summary;
    summary.flows = report.flows.size();
    for (const FlowReport& entry : report.flows) {
        if (entry.error || !entry.analysis) {
            ++summary.failed;
        } else if (entry.analysis->usage.unused_resources.empty()) {
            ++summary.clean;
        } else {
            ++summary.with_unused;
            summary.unused_resources += entry.analysis->usage.unused_resources.size();
        }
    }
    for (const BrokenReference& broken : report.shared_scripts.resolution.broken) {
        summary.broken_references += is_broken(broken.resolved.status) ? 1 : 0;
    }
    return summary;
}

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
    const ReportSummary summary = summarize(report);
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

std::string format_json(const Report& report) {
    const ReportSummary summary = summarize(report);
    Json flows = Json::array();
    for (const FlowReport& entry : report.flows) {
        flows.push_back(json_entry(report, entry));
    }
    Json collections = Json::array();
    for (const CollectionUse& use : report.shared_scripts.resolution.collections) {
        collections.push_back(json_collection(use));
    }
    Json document{{"tenant", report.tenant},
                  {"system", report.system ? Json(*report.system) : Json(nullptr)},
                  {"time", report.time},
                  {"summary",
                   {{"flows", summary.flows},
                    {"with_unused", summary.with_unused},
                    {"unused_resources", summary.unused_resources},
                    {"clean", summary.clean},
                    {"errors", summary.failed},
                    {"broken_references", summary.broken_references}}},
                  {"flows", std::move(flows)},
                  {"script_collections", std::move(collections)},
                  {"script_collection_errors", report.shared_scripts.failures}};
    // Archive entry names in failure texts need not be UTF-8.
    return escape_json_controls(document.dump(2, ' ', false, Json::error_handler_t::replace)) +
           "\n";
}

std::string format_csv(const Report& report) {
    std::string csv = csv_row({"package", "flow_id", "flow_name", "flow_version", "resource",
                               "type", "collection", "script", "status"});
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
                                flow_version(entry), name, type, "", "", ""});
            }
        }
        for (const ResolvedReference& reference : resolved_of(report, entry)) {
            csv +=
                csv_row({entry.package_id, entry.flow_id, flow_name(entry), flow_version(entry), "",
                         "", reference.reference.collection,
                         reference.reference.script.value_or(""), status_word(reference.status)});
        }
    }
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

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    auto escape = [&out](unsigned char byte) {
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    };
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F) {
                escape(byte);
            } else {
                out += static_cast<char>(byte);
            }
            continue;
        }
        const std::size_t length = utf8_length_at(text, index);
        if (length == 0) {
            // A byte of no character: 0x80 to 0x9F are the C1 controls of an 8-bit terminal.
            if (byte <= 0x9F) {
                escape(byte);
            } else {
                out += static_cast<char>(byte);
            }
            continue;
        }
        const std::string_view character = text.substr(index, length);
        const auto second = static_cast<unsigned char>(character[1]);
        if (byte == 0xC2 && second <= 0x9F) {
            escape(second);  // U+0080 to U+009F, the C1 controls (CSI among them)
        } else if (const unsigned format = format_character(character); format != 0) {
            out += u_escape(format);
        } else {
            out.append(character);
        }
        index += length - 1;
    }
    return out;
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
