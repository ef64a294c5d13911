#pragma once

#include <functional>
#include <optional>
#include <string>

#include "records/integration_designtime_artifact.h"

namespace tarnwick {

// Where analyses of saved flow versions are remembered between runs, as opaque documents:
// `recall` gives the document kept for exactly this version of the flow, `keep` stores one.
// Both may be called from several threads at once; a draft is never recalled nor kept.
struct AnalysisMemory {
    std::function<std::optional<std::string>(const IntegrationDesigntimeArtifact&)> recall;
    std::function<void(const IntegrationDesigntimeArtifact&, const std::string&)> keep;
};

}  // namespace tarnwick
