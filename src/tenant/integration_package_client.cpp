/*
 * Turns an OAuth2Client's API requests into calls for the tenant's integration packages and their
 * design-time artifacts. Each endpoint path is built with key literals and, for artifacts, a
 * checked kind word, and each reply becomes JSON or a record list through odata_records.
 */
#include "tenant/integration_package_client.h"

#include "records/url_encoding.h"
#include "tenant/kind_word.h"
#include "tenant/odata_reply.h"

namespace tarnwick {
namespace {

Json json_of(ApiResult result) {
    // std::get throws std::bad_variant_access when the result holds anything but Json, so such a
    // reply ends these calls with that exception.
    return std::get<Json>(std::move(result));
}

}  // namespace

IntegrationPackageClient::IntegrationPackageClient(std::shared_ptr<OAuth2Client> client)
    : oauth_client(std::move(client)) {}

Json IntegrationPackageClient::get_integration_packages() {
    return json_of(oauth_client->api_request("/api/v1/IntegrationPackages"));
}

std::vector<IntegrationPackagePtr> IntegrationPackageClient::get_integration_packages_list() {
    return odata_records<IntegrationPackage>(get_integration_packages());
}

std::vector<IntegrationDesigntimeArtifactPtr> IntegrationPackageClient::get_designtime_artifacts(
    const std::string& package_id, const std::string& artifact_type) {
    // For package "P1" and type "Integration" this gives
    // /api/v1/IntegrationPackages('P1')/IntegrationDesigntimeArtifacts.
    std::string endpoint = "/api/v1/IntegrationPackages('" + key_literal(package_id) + "')/" +
                           checked_kind_word(artifact_type) + "DesigntimeArtifacts";
    return odata_records<IntegrationDesigntimeArtifact>(
        json_of(oauth_client->api_request(endpoint)));
}

Json IntegrationPackageClient::get_integration_package_details(const std::string& package_id) {
    return json_of(oauth_client->api_request("/api/v1/IntegrationPackages('" +
                                             key_literal(package_id) + "')"));
}

}  // namespace tarnwick
