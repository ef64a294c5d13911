#pragma once

#include "records/integration_designtime_artifact.h"
#include "ui/flows/window_parts.h"
#include "workers/worker_records.h"

namespace tarnwick {

class AnalysisFlow;
class CleanupJournal;

// Cleaning the current flow on the tenant: the checks, the version dialog, the CSRF token, the
// clean-up worker, its journal line, its summary and the re-analysis that follows.
class CleanupFlow {
public:
    CleanupFlow(WindowParts parts, AnalysisFlow& analysis, const CleanupJournal& journal)
        : parts_(parts), analysis_(analysis), journal_(journal) {}

    void _clean_artifact();
    // `same_system` tells whether the visit the clean-up started in is still current: only then
    // does the cleaned mark go into the session, since another tenant may list a flow of the
    // same id that nobody cleaned.
    void _on_cleaning_finished(const IntegrationDesigntimeArtifactPtr& artifact,
                               const CleanupResult& result, bool same_system = true);

private:
    WindowParts parts_;
    AnalysisFlow& analysis_;
    const CleanupJournal& journal_;
};

}  // namespace tarnwick
