#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "demo_registration.h"
#include "support/tenant/stand_in_tenant.h"
#include "support/tenant/tenant_model.h"

namespace tarnwick::demo {

// The demo tenant: a stateful stand-in tenant over HTTPS on 127.0.0.1 (a throw-away CA, a free
// port chosen once for its lifetime) filled with the demo content. Its token endpoint accepts
// only its own client id and a secret made up for this run. Clean-ups really change it; reset()
// brings the first content back, and edit_without_saving() leaves a flow with unsaved changes,
// as someone who edits it in the web designer and saves no version does.
class DemoTenant {
public:
    // `request_log`, when given, receives one line per request: method, target as sent, status.
    explicit DemoTenant(std::filesystem::path real_flows_directory,
                        const std::filesystem::path& request_log = {});
    ~DemoTenant();
    DemoTenant(const DemoTenant&) = delete;
    DemoTenant& operator=(const DemoTenant&) = delete;

    const DemoConnection& connection() const { return connection_; }
    const std::string& ca_bundle_path() const { return tenant_->ca_bundle_path(); }
    std::size_t flow_count() const { return flow_count_; }
    testkit::TenantModel& model() { return *model_; }

    void reset();
    // False when the demo has no flow of that id.
    bool edit_without_saving(const std::string& flow_id);

private:
    void log(const testkit::RecordedRequest& request, const testkit::ScriptedReply& reply);

    std::filesystem::path real_flows_directory_;
    std::unique_ptr<testkit::StandInTenant> tenant_;
    std::unique_ptr<testkit::TenantModel> model_;
    DemoConnection connection_;
    std::size_t flow_count_ = 0;
    std::mutex log_mutex_;
    std::FILE* log_ = nullptr;
};

}  // namespace tarnwick::demo
