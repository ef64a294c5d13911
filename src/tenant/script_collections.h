#pragma once

#include <string>
#include <vector>

#include "analysis/shared_script_resolution.h"
#include "records/analysis_memory.h"
#include "records/integration_designtime_artifact.h"
#include "tenant/artifact_client.h"
#include "tenant/integration_package_client.h"
#include "tenant/package_flow_lists.h"

namespace tarnwick {

// The kind word of the tenant's script collection lists and archives.
inline constexpr const char* kScriptCollectionKind = "ScriptCollection";

// The script collections of a tenant's packages.
struct ScriptCollectionListing {
    // In package order, then list order.
    std::vector<ScriptCollection> collections;
    // Whether every package's collection list could be read.
    bool complete = true;
    // One text per list or archive that could not be read.
    std::vector<std::string> failures;
};

// What the collection's archive holds (ScriptCollectionDesigntimeArtifacts(...)/$value, read with
// the limits and checks of a flow archive), from the memory when it holds this saved version; a
// fresh read is handed to the memory. Throws Error when the archive cannot be read.
ScriptCollection read_script_collection(ArtifactClient& artifacts,
                                        const IntegrationDesigntimeArtifact& collection,
                                        const AnalysisMemory& memory = {});

// Every collection of the packages, the lists and then the archives read at most `in_flight` at
// a time. A list that cannot be read leaves the listing incomplete; an archive that cannot be
// read leaves its collection without scripts. Never throws.
ScriptCollectionListing read_script_collections(IntegrationPackageClient& packages,
                                                ArtifactClient& artifacts,
                                                const std::vector<std::string>& package_ids,
                                                unsigned in_flight = kFlowListsInFlight,
                                                const AnalysisMemory& memory = {});

}  // namespace tarnwick
