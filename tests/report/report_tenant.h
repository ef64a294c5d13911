#pragma once

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "support/tenant/stand_in_tenant.h"
#include "support/tenant/tenant_model.h"

namespace tarnwick::testkit {

// The target of a flow's archive download.
std::string archive_target(const std::string& flow_id, const std::string& version = "1.0.0");

// A flow whose one flow file names the `used` scripts; the `unused` ones lie beside them.
ModelArtifact scripted_flow(const std::string& id, const std::string& package_id,
                            const std::set<std::string>& used, const std::set<std::string>& unused);

// A stand-in tenant run by a tenant model: token, packages, flows, resource lists, archives.
struct ReportTenant {
    ReportTenant() : model(tenant) {}

    // Adds the flows and, once per package in the order of first mention, their packages.
    void add_flows(const std::vector<ModelArtifact>& flows);
    // The flow's archive download answers with this status.
    void fail_archive(const std::string& flow_id, int status = 500);
    // The flow's archive download comes this much later.
    void delay_archive(const std::string& flow_id, std::chrono::milliseconds delay);

    StandInTenant tenant;
    TenantModel model;

private:
    std::set<std::string> packages_;
};

}  // namespace tarnwick::testkit
