#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "analysis/shared_script_resolution.h"
#include "records/analysis_memory.h"
#include "records/integration_designtime_artifact.h"
#include "records/integration_package.h"
#include "tenant/artifact_client.h"
#include "tenant/package_flow_lists.h"
#include "ui/flows/overview_figures.h"
#include "ui/flows/window_parts.h"
#include "ui/panels/artifact_status.h"
#include "ui/session/session_state.h"
#include "workers/script_collections_thread.h"
#include "workers/worker_records.h"

class QWidget;

namespace tarnwick {

class AnalysisFlow;
class OverviewPanel;

// What the overview asks of the window around it beyond its window interface.
struct OverviewHooks {
    // Makes the package current in the main view, as if the user had chosen it.
    std::function<void(const IntegrationPackagePtr&)> open_package;
    // The whole-package clean-up of the package, with every safeguard of its own.
    std::function<void(const IntegrationPackagePtr&)> clean_package;
};

// The tenant overview: analyses every listed flow of the current system, as many at a time as
// the listing reads flow lists, taking saved versions from the analysis cache and outcomes the
// session holds as they are. Each outcome is held as if the flow had been chosen, so that the
// icons and the package clean-up know it; the overview's figures grow as results come in. The
// user may stop the run: no further analysis begins, those under way are still counted.
class OverviewFlow {
public:
    static constexpr std::size_t max_in_flight = kFlowListsInFlight;

    OverviewFlow(WindowParts parts, AnalysisFlow& analysis, OverviewHooks hooks);
    ~OverviewFlow();

    // Shows the overview; a run begins when the overview shows nothing of this visit yet.
    void _show_overview();
    // Analyses every listed flow afresh; does nothing while a run is going on.
    void _start_run();
    void _stop_run();
    // The session is being reset: the run's remaining flows are dropped, what its running
    // analyses deliver is ignored, and the overview of that visit closes.
    void _drop_run();
    void _export_csv();
    void _export_json();

    bool running() const { return run_ != nullptr; }
    OverviewPanel* panel() const;
    const OverviewFigures& figures() const { return figures_; }

private:
    struct Job {
        IntegrationPackagePtr package;
        IntegrationDesigntimeArtifactPtr flow;
        std::size_t position = 0;
    };
    struct Run {
        VisitPtr visit;
        std::shared_ptr<ArtifactClient> artifact_client;
        AnalysisMemory memory;
        std::deque<Job> waiting;
        std::size_t in_flight = 0;
        std::size_t total = 0;
        std::size_t done = 0;
        bool stop_requested = false;
        // What the flows analysed so far name of the tenant's script collections, and whether
        // every flow of the listing has been analysed in full.
        std::vector<FlowSharedScripts> shared_scripts;
        bool every_flow_analysed = true;
        // The tenant's script collections, once read.
        ScriptCollectionListingPtr collections;
    };
    using RunPtr = std::shared_ptr<Run>;

    OverviewPanel& _panel();
    std::deque<Job> _listed_jobs() const;
    void _start_waiting(const RunPtr& run);
    void _on_outcome(const RunPtr& run, const Job& job, const AnalysisOutcomePtr& outcome,
                     std::uint64_t ticket);
    void _on_failure(const RunPtr& run, const Job& job, const QString& error);
    void _record(const Job& job, report::FlowReport entry);
    void _note_shared_scripts(Run& run, const Job& job, const SharedScriptReferences& references);
    void _read_collections(const RunPtr& run);
    // Resolves the references against the collections once both are there, for the overview's
    // collections and the analysis view's section.
    void _show_shared_scripts(const Run& run);
    void _advance(const RunPtr& run);
    void _show_progress(const Run& run);
    IntegrationPackagePtr _shown_package(const QString& package_id) const;
    void _export(const QString& caption, const QString& suffix, const std::string& content);

    WindowParts parts_;
    AnalysisFlow& analysis_;
    OverviewHooks hooks_;
    // Receives the panel's requests; they end with the flow.
    QObject context_;
    QPointer<OverviewPanel> panel_;
    OverviewFigures figures_;
    // The visit whose flows the figures are of, and when its run began (UTC, ISO 8601).
    VisitPtr shown_visit_;
    QString run_time_;
    RunPtr run_;
    // The run whose figures are shown, going on or ended.
    RunPtr shown_run_;
};

}  // namespace tarnwick
