#include <set>

#include "tenant/artifact_client.h"

namespace tarnwick {

ResourceUsage ArtifactClient::find_unused_resources(const IntegrationDesigntimeArtifact& artifact) {
    std::set<std::string> names;
    for (const Resource& resource : get_resources(artifact.resources_uri)) {
        names.insert(resource.name);
    }
    const std::string archive = download_iflw_file(artifact);
    return analyze_resource_usage(archive, names);
}

}  // namespace tarnwick
