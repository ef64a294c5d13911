#include "findings/report_json.h"

#include <nlohmann/json.hpp>

#include "findings/printable.h"

namespace tarnwick::report {
namespace {

using Json = nlohmann::ordered_json;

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

Json json_entry(const FlowReport& entry) {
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
    object["error"] = nullptr;
    return object;
}

}  // namespace

std::string format_json(const Report& report) {
    const ReportSummary summary = summarize(report);
    Json flows = Json::array();
    for (const FlowReport& entry : report.flows) {
        flows.push_back(json_entry(entry));
    }
    Json document{{"tenant", report.tenant},
                  {"system", report.system ? Json(*report.system) : Json(nullptr)},
                  {"time", report.time},
                  {"summary",
                   {{"flows", summary.flows},
                    {"with_unused", summary.with_unused},
                    {"unused_resources", summary.unused_resources},
                    {"clean", summary.clean},
                    {"errors", summary.failed}}},
                  {"flows", std::move(flows)}};
    // Archive entry names in failure texts need not be UTF-8.
    return escape_json_controls(document.dump(2, ' ', false, Json::error_handler_t::replace)) +
           "\n";
}

}  // namespace tarnwick::report
