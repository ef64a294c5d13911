/*
 * Forwards requests to the shared OAuth2 client and turns the tenant's OData replies into resource
 * lists, artifact records and archive bytes. Each reader builds a path or takes a URL, then calls
 * _api_request with flags that say whether the endpoint is a full URL and whether the reply is
 * JSON or binary. It then takes the matching alternative out of the ApiResult; asking for the
 * other alternative throws std::bad_variant_access. Only the shared client is held, so calls keep
 * no state between them.
 */
#include "tenant/artifact_client.h"
#include "tenant/artifact_paths.h"

#include "core/error.h"
#include "core/translated.h"
#include "tenant/odata_reply.h"

namespace tarnwick {

ArtifactClient::ArtifactClient(std::shared_ptr<OAuth2Client> client)
    : oauth_client(std::move(client)) {}

// The defaults ask for JSON and not binary; archive reads pass is_json false and is_binary true so
// that the result holds a string.
ApiResult ArtifactClient::_api_request(const std::string& endpoint, bool is_full_url, bool is_json,
                                       bool is_binary) {
    return oauth_client->api_request(endpoint, is_full_url, is_json, is_binary);
}

void ArtifactClient::_fetch_csrf_token() {
    oauth_client->fetch_csrf_token();
}

std::vector<Resource> ArtifactClient::get_resources(const OptionalText& resources_endpoint) {
    // An artifact record without a resources link fails here, before any request is sent.
    if (!resources_endpoint) {
        throw Error(filled(QCoreApplication::translate(
            "ArtifactClient", "Ungültige URL: das Artefakt hat keinen Link auf seine Ressourcen")));
    }
    // The endpoint is taken as a full URL, since the link comes from the tenant's own record.
    Json reply = std::get<Json>(_api_request(*resources_endpoint, true));
    std::vector<Resource> resources;
    // Each entity becomes one Resource, in the order of the reply.
    for (const Json& entity : odata_results(reply)) {
        resources.emplace_back(entity);
    }
    return resources;
}

std::string ArtifactClient::download_iflw_file(const IntegrationDesigntimeArtifact& artifact) {
    // A missing id or version becomes an empty text in the path rather than failing here.
    const std::string endpoint =
        designtime_artifact_path(artifact.id.value_or(""), artifact.version.value_or("")) +
        "/$value";
    return std::get<std::string>(_api_request(endpoint, false, false, true));
}

// Takes the endpoint as a full URL, while get_artifacts_enh takes it as a path below the client's
// base.
std::vector<IntegrationDesigntimeArtifactPtr> ArtifactClient::get_artifacts(
    const std::string& artifacts_endpoint) {
    return _get_artifacts_generic(artifacts_endpoint, true);
}

std::vector<IntegrationDesigntimeArtifactPtr> ArtifactClient::get_artifacts_enh(
    const std::string& artifacts_endpoint) {
    return _get_artifacts_generic(artifacts_endpoint, false);
}

std::vector<IntegrationDesigntimeArtifactPtr> ArtifactClient::_get_artifacts_generic(
    const std::string& endpoint, bool is_full_url) {
    return odata_records<IntegrationDesigntimeArtifact>(
        std::get<Json>(_api_request(endpoint, is_full_url)));
}

}  // namespace tarnwick
