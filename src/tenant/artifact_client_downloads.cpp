/*
 * Reads parts of design-time artifacts from the tenant: the `Active` entity, a saved version's
 * archive, an artifact's archive by kind, and one script's text. Paths come from
 * designtime_artifact_path, and a given artifact kind is checked by checked_kind_word before it
 * goes into the path. Archives are asked for as binary and returned as bytes in a string, and the
 * versions entity as JSON.
 */
#include "core/error.h"
#include "core/translated.h"
#include "records/url_encoding.h"
#include "tenant/artifact_client.h"
#include "tenant/artifact_paths.h"
#include "tenant/kind_word.h"

namespace tarnwick {
namespace {

// A missing id or version becomes an empty text; the kind passes through checked_kind_word, so any
// method using this path can fail on an unknown kind word.
std::string artifact_path(const std::string& kind, const IntegrationDesigntimeArtifact& artifact) {
    return designtime_artifact_path(artifact.id.value_or(""), artifact.version.value_or(""),
                                    checked_kind_word(kind));
}

}  // namespace

Json ArtifactClient::get_artifact_versions(const std::string& artifact_id) {
    const std::string endpoint = designtime_artifact_path(artifact_id, "Active");
    // Every std::exception of the request, including a reply that is not JSON, is rethrown as
    // Error with the original text after the prefix.
    try {
        return std::get<Json>(_api_request(endpoint, false));
    } catch (const std::exception& error) {
        throw Error(filled(
            QCoreApplication::translate("ArtifactClient", "Error fetching artifact versions: %1"),
            error.what()));
    }
}

std::string ArtifactClient::download_version_archive(const std::string& artifact_id,
                                                     const std::string& version) {
    return std::get<std::string>(_api_request(
        designtime_artifact_path(artifact_id, version) + "/$value", false, false, true));
}

std::string ArtifactClient::download_artifact_file(const IntegrationDesigntimeArtifact& artifact,
                                                   const std::string& resource_type) {
    return std::get<std::string>(
        _api_request(artifact_path(resource_type, artifact) + "/$value", false, false, true));
}

std::string ArtifactClient::download_message_mapping_file(
    const IntegrationDesigntimeArtifact& artifact) {
    return download_artifact_file(artifact, "MessageMapping");
}

std::string ArtifactClient::get_script_content(const IntegrationDesigntimeArtifact& artifact,
                                               const Resource& resource,
                                               const std::string& resource_type) {
    // The resource name is escaped by key_literal inside the quoted key; ResourceType is always
    // groovy, and resource_type only picks the artifact kind in the path.
    std::string endpoint = artifact_path(resource_type, artifact) + "/Resources(Name='" +
                           key_literal(resource.name) + "',ResourceType='groovy')/$value";
    // Asked for as neither JSON nor binary, the reply must come back in the string alternative, or
    // std::get throws.
    return std::get<std::string>(_api_request(endpoint, false, false));
}

}  // namespace tarnwick
