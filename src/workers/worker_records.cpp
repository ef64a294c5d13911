/*
 * Registers the worker records' metatypes so that queued signals between threads can carry them.
 */
#include "workers/worker_records.h"

namespace tarnwick {

void register_worker_types() {
    qRegisterMetaType<ListingSnapshotPtr>();
    qRegisterMetaType<AnalysisOutcomePtr>();
    qRegisterMetaType<ArtifactList>();
    qRegisterMetaType<CleanupResult>();
    qRegisterMetaType<RestoreResult>();
}

}  // namespace tarnwick
