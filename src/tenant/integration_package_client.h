#pragma once

#include <memory>
#include <string>
#include <vector>

#include "records/integration_designtime_artifact.h"
#include "records/integration_package.h"
#include "tenant/oauth2_client.h"

namespace tarnwick {

// Reads of a tenant's integration packages and of the artifacts of one package. Holds no state
// but the shared client, so any number of reads may run at once.
class IntegrationPackageClient {
public:
    explicit IntegrationPackageClient(std::shared_ptr<OAuth2Client> oauth_client);

    // GET /api/v1/IntegrationPackages: the parsed reply, unchanged.
    Json get_integration_packages();
    // The same read mapped into one record per package.
    std::vector<IntegrationPackagePtr> get_integration_packages_list();
    // GET /api/v1/IntegrationPackages('{package_id}')/{artifact_type}DesigntimeArtifacts.
    std::vector<IntegrationDesigntimeArtifactPtr> get_designtime_artifacts(
        const std::string& package_id, const std::string& artifact_type);
    // GET /api/v1/IntegrationPackages('{package_id}'): the parsed reply, unchanged.
    Json get_integration_package_details(const std::string& package_id);

    const std::shared_ptr<OAuth2Client> oauth_client;
};

}  // namespace tarnwick
