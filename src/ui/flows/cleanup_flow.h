#pragma once

#include "tenant/integration_designtime_artifact.h"
#include "ui/flows/window_parts.h"
#include "workers/worker_records.h"

namespace tarnwick {

class AnalysisFlow;

// Cleaning the current flow on the tenant: the checks, the version dialog, the CSRF token, the
// clean-up worker, its summary and the re-analysis that follows.
class CleanupFlow {
public:
    CleanupFlow(WindowParts parts, AnalysisFlow& analysis) : parts_(parts), analysis_(analysis) {}

    void _clean_artifact();
    void _on_cleaning_finished(const IntegrationDesigntimeArtifactPtr& artifact,
                               const CleanupResult& result);

private:
    WindowParts parts_;
    AnalysisFlow& analysis_;
};

}  // namespace tarnwick
