#pragma once

#include <memory>

#include "records/integration_designtime_artifact.h"
#include "workers/worker_records.h"

namespace tarnwick {

class ArtifactClient;
class CleanArtifactThread;
class CleanupJournal;
class WindowShell;
struct SessionState;

// Obtains a CSRF token for the clean-up's writes, on the interface thread, before anything
// reaches the tenant. On failure the window shows "CSRF Fehler" with the reason, and the answer
// is false.
bool fetch_cleanup_token(WindowShell& window, ArtifactClient& client);

// A clean-up worker for one analysed flow on the session's client, not yet started: it deletes
// the outcome's unused names, each under the type the tenant listed for it.
//
// Its journal lines are written on the worker's own thread as it reports (a start line right
// before the first deletion, the outcome line at its end, also for a run that ends early), so
// that they are written whether or not the window is still there to handle its results.
CleanArtifactThread* new_cleanup_worker(const SessionState& session,
                                        const std::shared_ptr<const CleanupJournal>& journal,
                                        const IntegrationDesigntimeArtifactPtr& artifact,
                                        const AnalysisOutcome& outcome,
                                        const VersionConfig& versions);

}  // namespace tarnwick
