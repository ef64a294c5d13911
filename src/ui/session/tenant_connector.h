#pragma once

#include <memory>
#include <string>

#include "storage/system_config.h"
#include "tenant/artifact_client.h"
#include "tenant/http_session.h"
#include "tenant/integration_package_client.h"
#include "tenant/oauth2_client.h"

namespace tarnwick {

// The three clients of one system, over one shared OAuth2Client.
struct TenantClients {
    std::shared_ptr<OAuth2Client> oauth_client;
    std::shared_ptr<IntegrationPackageClient> integration_package_client;
    std::shared_ptr<ArtifactClient> artifact_client;
};

// Builds a system's clients. The options carry what tests and the demo tenant change (their CA,
// shorter time limits); the application uses the defaults.
class TenantConnector {
public:
    explicit TenantConnector(HttpSessionOptions options = {}) : options_(std::move(options)) {}

    // Performs the token request on the calling thread; throws Error when it fails.
    TenantClients connect(const SystemConfig& system, const std::string& client_secret) const;

private:
    HttpSessionOptions options_;
};

}  // namespace tarnwick
