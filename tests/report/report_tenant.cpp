#include "report_tenant.h"

#include "support/archive/archive_builder.h"

namespace tarnwick::testkit {

std::string archive_target(const std::string& flow_id, const std::string& version) {
    return "/api/v1/IntegrationDesigntimeArtifacts(Id='" + flow_id + "',Version='" + version +
           "')/$value";
}

ModelArtifact scripted_flow(const std::string& id, const std::string& package_id,
                            const std::set<std::string>& used,
                            const std::set<std::string>& unused) {
    ModelArtifact flow;
    flow.id = id;
    flow.name = "Flow " + id;
    flow.package_id = package_id;
    std::string steps;
    for (const std::string& name : used) {
        steps += "<step script=\"" + name + "\"/>";
    }
    flow.archive_entries.emplace_back(
        "src/main/resources/scenarioflows/integrationflow/" + id + ".iflw",
        "<bpmn2:definitions>" + steps + "</bpmn2:definitions>");
    for (const auto* names : {&used, &unused}) {
        for (const std::string& name : *names) {
            flow.resources.push_back({name, "groovy", "// " + name});
            flow.archive_entries.emplace_back("src/main/resources/script/" + name, "// " + name);
        }
    }
    return flow;
}

void ReportTenant::add_flows(const std::vector<ModelArtifact>& flows) {
    for (const ModelArtifact& flow : flows) {
        // insert reports whether the package is new, so each package is added once, before its
        // first flow.
        if (packages_.insert(flow.package_id).second) {
            model.add_package({flow.package_id, "Package " + flow.package_id});
        }
        model.add_artifact(flow);
    }
}

void ReportTenant::fail_archive(const std::string& flow_id, int status) {
    tenant.reply("GET", archive_target(flow_id),
                 ScriptedReply{status, R"({"error":{"code":"Internal","message":{"lang":"en",)"
                                       R"("value":"archive store unavailable"}}})"});
}

void ReportTenant::delay_archive(const std::string& flow_id, std::chrono::milliseconds delay) {
    // The delayed reply still serves the archive built from the flow's own entries, so analysis
    // succeeds. The flow must already have been added.
    auto flow = model.artifact(flow_id);
    tenant.reply(
        "GET", archive_target(flow_id),
        ScriptedReply{200, make_archive(flow->archive_entries), "application/zip", {}, delay});
}

}  // namespace tarnwick::testkit
