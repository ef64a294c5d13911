/*
 * Builds one system's three tenant clients around a single shared OAuth2 client. It gives the CA
 * bundle note only when announcing was asked for.
 */
#include "ui/session/tenant_connector.h"

#include "core/wipe.h"
#include "tenant/trusted_roots.h"

namespace tarnwick {

TenantClients TenantConnector::connect(const SystemConfig& system,
                                       const std::string& client_secret) const {
    ConnectionSettings settings{system.base_url, system.token_url, system.client_id, client_secret};
    // Scoped so that the settings' copy of the secret is wiped when connect returns or throws,
    // after the OAuth2Client has been built from it.
    WipeOnExit drop_secret(settings.CLIENT_SECRET);
    auto oauth_client = std::make_shared<OAuth2Client>(settings, options_);
    return {oauth_client, std::make_shared<IntegrationPackageClient>(oauth_client),
            std::make_shared<ArtifactClient>(oauth_client)};
}

std::optional<QString> TenantConnector::trust_note() const {
    // No note unless announcing was requested and the options actually carry a bundle path.
    if (!announce_ca_bundle_ || !options_.ca_bundle_path) {
        return std::nullopt;
    }
    return QString::fromStdString(own_roots_note(*options_.ca_bundle_path));
}

}  // namespace tarnwick
