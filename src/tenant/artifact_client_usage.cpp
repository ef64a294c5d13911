/*
 * Works out a flow's resource usage from its resource list and its archive, and adds the shared
 * scripts that the archive refers to.
 */
#include <set>

#include "tenant/artifact_client.h"

namespace tarnwick {

ResourceUsage ArtifactClient::find_unused_resources(const IntegrationDesigntimeArtifact& artifact) {
    return find_unused_resources(artifact, get_resources(artifact.resources_uri));
}

ResourceUsage ArtifactClient::find_unused_resources(const IntegrationDesigntimeArtifact& artifact,
                                                    const std::vector<Resource>& listed) {
    // Only names go into the set, so listed resources of one name count once.
    std::set<std::string> names;
    for (const Resource& resource : listed) {
        names.insert(resource.name);
    }
    // The archive is downloaded once and handed to both analyses.
    const std::string archive = download_iflw_file(artifact);
    ResourceUsage usage = analyze_resource_usage(archive, names);
    usage.shared_scripts = find_shared_script_references(archive);
    return usage;
}

}  // namespace tarnwick
