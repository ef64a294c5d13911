/*
 * Builds the JSON report: format_json summarizes the report, turns each flow entry into an object
 * through json_entry and each script collection use into one through json_collection, then dumps
 * the whole with two-space indentation and passes the text through escape_json_controls. The
 * ordered_json type keeps members in the order they are inserted here rather than sorting them.
 * The or_null overloads turn missing texts into null.
 */
#include "findings/report_json.h"

#include <nlohmann/json.hpp>

#include "findings/printable.h"

namespace tarnwick::report {
namespace {

using Json = nlohmann::ordered_json;

// One object per name, in the set's sorted order, each with the types that types_of finds for that
// name in the analysis.
Json named_resources(const std::set<std::string>& names, const FlowAnalysis& analysis) {
    Json list = Json::array();
    for (const std::string& name : names) {
        list.push_back(Json{{"name", name}, {"types", types_of(analysis, name)}});
    }
    return list;
}

// An empty text is written as null rather than as an empty string, so an empty id shows as null.
Json or_null(const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(text);
}

Json or_null(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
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
    // scripts and unused_scripts become null when they have no value, which keeps an unknown list
    // apart from an empty one.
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
    // A failed entry keeps only its identity and the error text; used, unused, bytes and the other
    // usage members are left out entirely.
    if (entry.error) {
        object["error"] = *entry.error;
        return object;
    }
    // Reached only when there is no error; from here the code relies on analysis being set.
    const FlowAnalysis& analysis = *entry.analysis;
    object["used"] = named_resources(analysis.usage.used_resources, analysis);
    Json unused = named_resources(analysis.usage.unused_resources, analysis);
    // Each unused resource gets its size from unused_sizes, looked up by the name just written; a
    // name with no recorded size gets 0 bytes.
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
    object["shared_scripts"] = json_shared_scripts(shared_scripts_of(report, entry));
    // Written so that an entry without error also has an error member, null here, as failed
    // entries have one with text.
    object["error"] = nullptr;
    return object;
}

}  // namespace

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

}  // namespace tarnwick::report
