#pragma once

#include <QStringList>

#include <memory>

#include "records/integration_designtime_artifact.h"
#include "ui/flows/window_parts.h"
#include "workers/worker_records.h"

namespace tarnwick {

class AnalysisFlow;
class CleanupJournal;

// The lines of a clean-up's summary: what was saved and deleted, what was left alone, and every
// failure of the run.
QStringList cleanup_summary_lines(const CleanupResult& result);

// Cleaning the current flow on the tenant: the checks, the version dialog, the CSRF token, the
// clean-up worker, its journal lines, its summary and the re-analysis that follows.
//
// The journal lines are written on the worker's thread as the worker reports (a start line right
// before the first deletion, the outcome line at its end), so that they are written whether or
// not the window is still there to handle the worker's results.
class CleanupFlow {
public:
    CleanupFlow(WindowParts parts, AnalysisFlow& analysis,
                std::shared_ptr<const CleanupJournal> journal)
        : parts_(parts), analysis_(analysis), journal_(std::move(journal)) {}

    void _clean_artifact();
    // `same_system` tells whether the visit the clean-up started in is still current: only then
    // does the cleaned mark go into the session, since another tenant may list a flow of the
    // same id that nobody cleaned.
    void _on_cleaning_finished(const IntegrationDesigntimeArtifactPtr& artifact,
                               const CleanupResult& result, bool same_system = true);

private:
    // A run that stopped before its first deletion: one box with the reason; a flow saved as
    // another version since its analysis is analysed again.
    void _on_cleaning_stopped(const CleanupResult& partial, const QString& reason,
                              bool same_system);

    WindowParts parts_;
    AnalysisFlow& analysis_;
    std::shared_ptr<const CleanupJournal> journal_;
};

}  // namespace tarnwick
