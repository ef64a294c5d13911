#pragma once

#include <string>
#include <vector>

#include "support/tenant/tenant_model.h"

namespace tarnwick::testkit {

// The tenant's path of a flow's record, to script or count requests below it.
inline std::string artifact_path(const std::string& id, const std::string& version = "1.0.0") {
    return "/api/v1/IntegrationDesigntimeArtifacts(Id='" + id + "',Version='" + version + "')";
}

// A flow whose flow file uses the script Used.groovy; each of `unused` is a further script,
// listed and archived, that nothing uses.
inline ModelArtifact flow_using_one_script(const std::string& id, const std::string& package_id,
                                           const std::vector<std::string>& unused) {
    ModelArtifact flow;
    flow.id = id;
    flow.name = id;
    flow.package_id = package_id;
    flow.resources = {{"Used.groovy", "groovy", "def x = 1"}};
    flow.archive_entries = {
        {"src/main/resources/scenarioflows/integrationflow/Main.iflw",
         "<bpmn2:definitions>script Used.groovy</bpmn2:definitions>"},
        {"src/main/resources/script/Used.groovy", "def x = 1"},
    };
    for (const std::string& name : unused) {
        flow.resources.push_back({name, "groovy", "def y = 2"});
        flow.archive_entries.push_back({"src/main/resources/script/" + name, "def y = 2"});
    }
    return flow;
}

}  // namespace tarnwick::testkit
