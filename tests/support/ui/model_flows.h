#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/flow_archive.h"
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

// A real archive as the tenant holds it: its entries, and every file below src/main/resources/
// other than flow and parameter files listed as a resource. Name and version as given.
inline ModelArtifact flow_from_archive(const std::string& archive_path, const std::string& id,
                                       const std::string& name, const std::string& package_id,
                                       const std::string& version) {
    ModelArtifact flow;
    flow.id = id;
    flow.name = name;
    flow.package_id = package_id;
    flow.version = version;
    flow.saved_versions = {version};
    std::ifstream file(archive_path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string held = bytes.str();
    FlowArchive archive(held);
    const std::string resources = "src/main/resources/";
    for (std::size_t index = 0; index < archive.entry_count(); ++index) {
        const std::string path = archive.path(index);
        const std::string content(archive.read_bytes(index));
        flow.archive_entries.emplace_back(path, content);
        const std::string base = path.substr(path.rfind('/') + 1);
        if (!path.starts_with(resources) || path.ends_with(".iflw") || base == "parameters.prop" ||
            base == "parameters.propdef") {
            continue;
        }
        const std::string type = base.substr(base.rfind('.') + 1);
        flow.resources.push_back({base, type == "gsh" ? "groovy" : type, content});
    }
    return flow;
}

}  // namespace tarnwick::testkit
