#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "records/integration_designtime_artifact.h"
#include "tenant/artifact_client.h"
#include "ui/flows/package_run_summary.h"
#include "ui/flows/window_parts.h"
#include "ui/session/session_state.h"
#include "workers/worker_records.h"

namespace tarnwick {

class AnalysisFlow;

// Analyses every flow of the current package that has no held outcome yet, a few at a time on
// the system's shared client. Each outcome is held and marked as if the flow had been chosen,
// while the analysis panel keeps showing what the user chose. The status line counts the run
// and ends with its summary; failures are named together in one box at the end.
class PackageRunFlow {
public:
    static constexpr std::size_t max_in_flight = 4;

    PackageRunFlow(WindowParts parts, AnalysisFlow& analysis)
        : parts_(parts), analysis_(analysis) {}

    // Starts a run for the current package; does nothing while a run is going on.
    void _analyze_all_artifacts();
    // Enables the sidebar's button when the current package's flows are known and not empty.
    void _update_button();
    // The session is being reset (another system, a system deleted): the run's remaining flows
    // are dropped, and what its running analyses deliver is ignored.
    void _drop_run();

    bool running() const { return run_ != nullptr; }

private:
    struct Run {
        VisitPtr visit;
        std::shared_ptr<ArtifactClient> artifact_client;
        std::deque<IntegrationDesigntimeArtifactPtr> waiting;
        // Started and not yet ended, oldest first.
        std::vector<IntegrationDesigntimeArtifactPtr> in_flight;
        std::size_t total = 0;
        PackageRunTally tally;
    };

    void _start_waiting(const std::shared_ptr<Run>& run);
    void _on_outcome(const std::shared_ptr<Run>& run, const IntegrationDesigntimeArtifactPtr& flow,
                     const AnalysisOutcomePtr& outcome, std::uint64_t ticket);
    void _on_failure(const std::shared_ptr<Run>& run, const IntegrationDesigntimeArtifactPtr& flow,
                     const QString& error);
    // After each start or end: the next flows start, and the status line follows; the last end
    // closes the run.
    void _advance(const std::shared_ptr<Run>& run);
    void _finish(const std::shared_ptr<Run>& run);

    WindowParts parts_;
    AnalysisFlow& analysis_;
    std::shared_ptr<Run> run_;
};

}  // namespace tarnwick
