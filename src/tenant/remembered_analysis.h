#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/resource_usage.h"
#include "records/analysis_memory.h"
#include "records/integration_designtime_artifact.h"
#include "records/resource.h"

namespace tarnwick {

// A flow's resource list and the analysis resting on it, as an analysis memory keeps them.
struct RememberedAnalysis {
    std::vector<Resource> resources;
    ResourceUsage usage;
};

// The analysis the memory holds for exactly this version of the flow; none when it holds none
// or what it holds cannot be read back.
std::optional<RememberedAnalysis> recall_analysis(const AnalysisMemory& memory,
                                                  const IntegrationDesigntimeArtifact& flow);
// Hands the analysis to the memory, which keeps it for a saved version only.
void keep_analysis(const AnalysisMemory& memory, const IntegrationDesigntimeArtifact& flow,
                   const std::vector<Resource>& resources, const ResourceUsage& usage);

}  // namespace tarnwick
