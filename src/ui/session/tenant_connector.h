#pragma once

#include <QString>

#include <memory>
#include <optional>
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

// Builds a system's clients. The options carry the settings folder's CA bundle, and what tests
// and the demo tenant change (their CA, shorter time limits).
class TenantConnector {
public:
    // `announce_ca_bundle`: the options' CA bundle is the user's own choice, which trust_note
    // tells after each connection.
    explicit TenantConnector(HttpSessionOptions options = {}, bool announce_ca_bundle = false)
        : options_(std::move(options)), announce_ca_bundle_(announce_ca_bundle) {}

    // Performs the token request on the calling thread; throws Error when it fails. The copies
    // of the secret made on the way are wiped; the client drops its own once it has the token.
    TenantClients connect(const SystemConfig& system, const std::string& client_secret) const;

    // That connections trust only the user's own CA bundle, when they do.
    std::optional<QString> trust_note() const;

private:
    HttpSessionOptions options_;
    bool announce_ca_bundle_;
};

}  // namespace tarnwick
