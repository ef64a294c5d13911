#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/resource_usage.h"
#include "core/error.h"
#include "records/integration_designtime_artifact.h"
#include "records/resource.h"
#include "tenant/oauth2_client.h"

namespace tarnwick {

// A write the tenant answered and refused: it left the artifact as it was. A failure of the
// transport is a plain Error instead, since the tenant may have taken the write before it.
class WriteRefused : public Error {
public:
    using Error::Error;
};

// A write whose outcome the tenant left open: a gateway's 5xx, or a transport failure once the
// request may have reached the tenant. Only a fresh read tells what happened.
class WriteOutcomeUnknown : public Error {
public:
    using Error::Error;
};

// The flow as its `active` entity shows it, read right before a change.
struct FlowState {
    // The saved version the flow stands at; none when it holds changes not saved as a version
    // (a draft) or the reply is not the plain entity with a version number.
    std::optional<std::string> saved_version;
    // The flow's name as it stands now.
    std::string name;
};

// What belongs to one design-time artifact on the tenant: its resources, its archive, versions,
// resource deletion, and the scans of an archive held in memory. Holds no state but the
// shared client, so any number of calls may run at once.
class ArtifactClient {
public:
    // (entry path, text) of one archive entry.
    using ExtractedFile = std::pair<std::string, std::string>;

    explicit ArtifactClient(std::shared_ptr<OAuth2Client> oauth_client);

    ApiResult _api_request(const std::string& endpoint, bool is_full_url, bool is_json = true,
                           bool is_binary = false);
    // Puts a fresh CSRF token into the client's shared header set (see OAuth2Client).
    void _fetch_csrf_token();

    // The resource list behind an artifact's `resources_uri` (a full URL); no link fails.
    std::vector<Resource> get_resources(const OptionalText& resources_endpoint);
    // The flow's archive, held in memory: IntegrationDesigntimeArtifacts(...)/$value.
    std::string download_iflw_file(const IntegrationDesigntimeArtifact& artifact);
    std::vector<IntegrationDesigntimeArtifactPtr> get_artifacts(
        const std::string& artifacts_endpoint);
    std::vector<IntegrationDesigntimeArtifactPtr> get_artifacts_enh(
        const std::string& artifacts_endpoint);
    std::vector<IntegrationDesigntimeArtifactPtr> _get_artifacts_generic(
        const std::string& endpoint, bool is_full_url);

    // Reads the flow's resource list and archive and works out which resources are used.
    ResourceUsage find_unused_resources(const IntegrationDesigntimeArtifact& artifact);
    // The same for a resource list the caller has already read: only the archive is read.
    ResourceUsage find_unused_resources(const IntegrationDesigntimeArtifact& artifact,
                                        const std::vector<Resource>& listed);

    // Saves the flow's current state as a version: true for 200 or 202. A 5xx or a transport
    // failure of the write throws WriteOutcomeUnknown.
    bool save_as_version(const std::string& artifact_id, const std::string& save_as_version);
    // Deletes one resource of the flow's draft: true for 200, any other status fails; a 5xx or
    // a transport failure of the write throws WriteOutcomeUnknown.
    bool delete_resource(const std::string& artifact_id, const std::string& resource_name,
                         const std::string& resource_type);
    // Discards the flow's draft: true for 200 or 204, false for 404.
    bool delete_draft_version(const std::string& artifact_id);
    // Replaces the flow's draft by the archive (PUT ...(Id='{id}',Version='active') with `Name`
    // and `ArtifactContent` in base64), after a CSRF fetch of its own. Status 200, 202 or 204
    // is success; a 4xx throws WriteRefused with the tenant's message, a 5xx or a transport
    // failure WriteOutcomeUnknown.
    void update_artifact_content(const std::string& artifact_id, const std::string& name,
                                 std::string_view archive);
    // The archive of one saved version of the flow: ...(Id='{id}',Version='{version}')/$value.
    std::string download_version_archive(const std::string& artifact_id,
                                         const std::string& version);

    // Reads the flow's entity (...(Id='{id}',Version='active')). Fails when it cannot be read;
    // an entity of an unexpected shape gives no saved version (fail closed).
    FlowState read_flow_state(const std::string& artifact_id);
    // Whether the flow has a version of that number: true for 200, false for 404; any other
    // answer fails, since it tells neither.
    bool version_exists(const std::string& artifact_id, const std::string& version);

    // The artifact's `Active` entity, unchanged.
    Json get_artifact_versions(const std::string& artifact_id);
    // The archive of an artifact of any kind ("Integration", "MessageMapping", ...).
    std::string download_artifact_file(const IntegrationDesigntimeArtifact& artifact,
                                       const std::string& resource_type);
    std::string download_message_mapping_file(const IntegrationDesigntimeArtifact& artifact);
    // The text of one script resource (always asked for as ResourceType 'groovy').
    std::string get_script_content(const IntegrationDesigntimeArtifact& artifact,
                                   const Resource& resource, const std::string& resource_type);

    std::vector<ExtractedFile> find_and_extract_groovy_files(std::string_view zip_file_io);
    std::vector<ExtractedFile> _find_and_extract_files(std::string_view zip_file_io,
                                                       std::string_view file_extension);
    // Script names that the archive's flow (.iflw) and mapping (.mmap) files refer to.
    std::vector<std::string> find_and_parse_iflw(std::string_view zip_file_io);

    const std::shared_ptr<OAuth2Client> oauth_client;
};

}  // namespace tarnwick
