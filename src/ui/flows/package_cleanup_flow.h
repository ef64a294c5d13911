#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "records/integration_designtime_artifact.h"
#include "records/integration_package.h"
#include "ui/flows/package_cleanup_summary.h"
#include "ui/flows/window_parts.h"
#include "ui/session/session_state.h"
#include "workers/worker_records.h"

namespace tarnwick {

class AnalysisFlow;
class CleanupJournal;
struct PackageCleanupCandidate;

// Cleans the flows of the current package whose held outcomes found unused resources, after one
// confirmation, one flow after the other, each exactly as a single clean-up: its worker (backup,
// re-check, deletions, new version, its journal lines written ahead), then its re-analysis
// (the package's flows read again, the flow's fresh record analysed). A flow the worker leaves
// untouched (a refused backup, a draft since the listing) does not stop the run. The user may
// stop it; the flow in hand is finished first. One summary box ends it.
class PackageCleanupFlow {
public:
    PackageCleanupFlow(WindowParts parts, AnalysisFlow& analysis,
                       std::shared_ptr<const CleanupJournal> journal)
        : parts_(parts), analysis_(analysis), journal_(std::move(journal)) {}

    void _clean_all_artifacts();
    // Enables the sidebar's button while no run goes on and a held outcome of the current
    // package's flows has unused resources.
    void _update_button();
    // No further flow is begun; the one in hand is finished.
    void _stop_after_current();
    // The session is being reset (another system, a system deleted, the window closing): no
    // further flow is begun. A clean-up in hand still ends with the summary; a re-analysis in
    // hand is dropped with its visit, so the summary follows at once.
    void _drop_run();

    bool running() const { return run_ != nullptr; }

private:
    struct Job {
        IntegrationDesigntimeArtifactPtr artifact;
        AnalysisOutcomePtr outcome;
        VersionConfig versions;
    };
    struct Run {
        VisitPtr visit;
        // Whose change lock the run holds.
        SystemPtr system;
        IntegrationPackagePtr package;
        std::vector<Job> jobs;
        // How many jobs were begun; the one in hand is the last of them.
        std::size_t begun = 0;
        bool stop_requested = false;
        // Whether the job in hand is still with its clean-up worker (else with its re-analysis).
        bool cleaning = false;
        std::vector<PackageCleanupStep> steps;
    };
    using RunPtr = std::shared_ptr<Run>;

    std::vector<PackageCleanupCandidate> _candidates() const;
    void _begin_next(const RunPtr& run);
    void _show_progress(const Run& run);
    // Connects afresh to the run's system for the next flow; on failure notes why in the flow's
    // step, asks the run to stop and answers false.
    bool _renew_clients(const RunPtr& run);
    void _on_cleaned(const RunPtr& run, const CleanupResult& result);
    void _on_left_untouched(const RunPtr& run, const CleanupResult& partial, const QString& reason);
    void _reanalyse(const RunPtr& run);
    void _on_reread(const RunPtr& run, const IntegrationDesigntimeArtifactPtr& fresh);
    void _on_reanalysed(const RunPtr& run, const AnalysisOutcomePtr& outcome, std::uint64_t ticket);
    void _on_reanalysis_failed(const RunPtr& run, const QString& error);
    void _finish(const RunPtr& run);

    WindowParts parts_;
    AnalysisFlow& analysis_;
    std::shared_ptr<const CleanupJournal> journal_;
    RunPtr run_;
};

}  // namespace tarnwick
