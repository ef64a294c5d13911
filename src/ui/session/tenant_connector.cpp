#include "ui/session/tenant_connector.h"

namespace tarnwick {

TenantClients TenantConnector::connect(const SystemConfig& system,
                                       const std::string& client_secret) const {
    const ConnectionSettings settings{system.base_url, system.token_url, system.client_id,
                                      client_secret};
    auto oauth_client = std::make_shared<OAuth2Client>(settings, options_);
    return {oauth_client, std::make_shared<IntegrationPackageClient>(oauth_client),
            std::make_shared<ArtifactClient>(oauth_client)};
}

}  // namespace tarnwick
