#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "records/integration_designtime_artifact.h"
#include "records/integration_package.h"
#include "ui/flows/window_parts.h"
#include "ui/session/session_state.h"
#include "ui/session/worker_tracker.h"
#include "workers/worker_records.h"

namespace tarnwick {

// A chosen integration flow's analysis: shown from the held outcomes or computed by a worker;
// a re-analysis forgets what is held, reloads the package's flows for the flow's current record
// and analyses that.
class AnalysisFlow {
public:
    explicit AnalysisFlow(WindowParts parts) : parts_(parts) {}

    void _on_artifact_selected(const IntegrationDesigntimeArtifactPtr& artifact);
    // `recall` false: the analysis reads the tenant even when the flow's version is cached.
    void _analyze_artifact(const IntegrationDesigntimeArtifactPtr& artifact, bool recall = true);
    // `ticket` is the one the analysis took when it started.
    void _on_analysis_finished(const AnalysisOutcomePtr& outcome, std::uint64_t ticket);
    void _reanalyze_artifact();
    void _on_artifacts_reloaded(const IntegrationPackagePtr& package, const ArtifactList& artifacts,
                                const std::string& artifact_id);

    // Holds the outcome of the analysis with that ticket under its artifact's id, replacing an
    // older one, and marks the id as needing no action when nothing is unused. False, and
    // nothing held, when the session knows a newer outcome or forgot the flow since the
    // analysis started. The icons are left to the caller.
    bool hold_outcome(const AnalysisOutcomePtr& outcome, std::uint64_t ticket);
    // Shows a held outcome where the analysis panel is at its flow, and the icons.
    void show_outcome(const AnalysisOutcomePtr& outcome);

    // The flow's fresh record, or none when the package no longer lists it, with the package's
    // fresh list of flows.
    using Reread =
        std::function<void(const ArtifactList&, const IntegrationDesigntimeArtifactPtr&)>;
    // Reads the package's flows from the tenant again, keeps them as the package's known flows
    // and hands the fresh record of the flow with that id to `reread`: the first half of
    // analysing a flow again, since the tenant may hold another version of it by now.
    LoadArtifactsThread* reread_flow(const IntegrationPackagePtr& package,
                                     const std::string& flow_id, WorkerTracker::Kind kind,
                                     const VisitPtr& visit, Reread reread,
                                     WorkerTracker::TextHandler on_error);

private:
    // Keeps the package's fresh flows and hands `reread` the flow's fresh record.
    void _keep_reread(const IntegrationPackagePtr& package, const ArtifactList& artifacts,
                      const std::string& flow_id, const Reread& reread);
    // The list shows the fresh flows and the flow's fresh record is analysed.
    void _on_flow_reread(const ArtifactList& artifacts,
                         const IntegrationDesigntimeArtifactPtr& fresh,
                         const std::string& artifact_id);

    WindowParts parts_;
};

}  // namespace tarnwick
