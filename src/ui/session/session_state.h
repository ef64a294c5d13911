#pragma once

#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "records/analysis_memory.h"
#include "records/artifacts_cache.h"
#include "storage/system_config.h"
#include "tenant/artifact_client.h"
#include "tenant/integration_package_client.h"
#include "tenant/oauth2_client.h"
#include "workers/analyze_artifact_thread.h"
#include "workers/clean_artifact_thread.h"
#include "workers/listing_threads.h"
#include "workers/worker_records.h"

namespace tarnwick {

// One stay of the window on a system, from the moment it becomes current until another is
// chosen, it is deleted or it is chosen anew. Workers belong to the visit they started in, so
// that coming back to a system does not bring back the work of an earlier stay.
struct Visit {
    SystemPtr system;
};
using VisitPtr = std::shared_ptr<const Visit>;

// What the window knows about the current system and the user's work on it. Only the interface
// thread reads or writes it.
struct SessionState {
    SystemPtr current_system;
    // The visit of `current_system`; none while no system is current.
    VisitPtr visit;
    std::shared_ptr<OAuth2Client> oauth_client;
    std::shared_ptr<IntegrationPackageClient> integration_package_client;
    std::shared_ptr<ArtifactClient> artifact_client;
    // The analyses of the system's saved flow versions kept from earlier runs.
    AnalysisMemory analysis_memory;

    // Packages with at least one integration flow, in the listing's order.
    std::vector<IntegrationPackagePtr> packages_cache;
    std::int64_t all_packages_count = 0;
    ArtifactsCache artifacts_cache;

    // Held outcomes by artifact id, and the two further marks the status icons are made from.
    std::map<std::string, AnalysisOutcomePtr> analyzed_artifacts;
    // Every analysis takes a ticket when it starts, later ones higher. Per artifact id: the
    // ticket of the held outcome, or of the moment what was held was forgotten; an outcome
    // with a lower ticket is older than what the session knows and is not held.
    std::map<std::string, std::uint64_t> analysis_tickets;
    std::uint64_t last_analysis_ticket = 0;
    std::set<std::string> cleaned_artifacts;
    std::set<std::string> no_action_artifacts;

    IntegrationDesigntimeArtifactPtr current_artifact;
    IntegrationPackagePtr current_package;
    bool is_loading_from_cache = false;

    // The latest worker of each kind; a replaced worker runs on under the tracker's care.
    QPointer<LoadPackagesWithArtifactsThread> load_packages_thread;
    QPointer<LoadArtifactsThread> load_artifacts_thread;
    QPointer<AnalyzeArtifactThread> analyze_thread;
    QPointer<CleanArtifactThread> clean_thread;
    QPointer<LoadPackagesWithArtifactsThread> background_refresh_thread;

    // Forgets the listing, the outcomes, the marks and the current package and artifact, and
    // begins a new visit of `current_system` (none when no system is current); keeps the
    // system, the clients, the package count, the cache flag and the worker handles.
    void reset();

    // A ticket for an analysis that starts now.
    std::uint64_t take_analysis_ticket() { return ++last_analysis_ticket; }
    // Whether an outcome of the analysis with that ticket is newer than what is known about
    // the artifact; if so it counts as the newest from now on.
    bool accept_outcome(const std::string& artifact_id, std::uint64_t ticket);
    // Forgets the artifact's outcome and marks; outcomes of analyses started before are not
    // held any more.
    void forget_artifact(const std::string& artifact_id);

    // The known integration flows of the current package, or none.
    const ArtifactList* current_package_flows() const;

    // Total number of integration flows over all lists.
    static std::size_t flow_count(const ArtifactsCache& cache);
};

}  // namespace tarnwick
