#pragma once

#include <cstdint>
#include <string>

#include "records/integration_designtime_artifact.h"
#include "records/integration_package.h"
#include "ui/flows/window_parts.h"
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

private:
    WindowParts parts_;
};

}  // namespace tarnwick
