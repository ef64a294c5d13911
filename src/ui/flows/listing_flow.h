#pragma once

#include <QString>

#include "records/integration_package.h"
#include "storage/artifact_cache_manager.h"
#include "storage/system_config.h"
#include "ui/flows/window_parts.h"
#include "workers/worker_records.h"

namespace tarnwick {

// A system's listing: its clients are built, its packages shown from the cache at once and
// refreshed in the background, or loaded from the tenant; a chosen package's flows are shown
// from the session or loaded.
class ListingFlow {
public:
    explicit ListingFlow(WindowParts parts) : parts_(parts) {}

    void _load_packages();
    void _start_background_refresh();
    void _on_packages_loaded(const ListingSnapshotPtr& snapshot);
    void _on_background_refresh_finished(const ListingSnapshotPtr& snapshot);
    void _on_background_refresh_error(const QString& error_msg);
    void _on_package_selected(const IntegrationPackagePtr& package);
    void _on_artifacts_loaded(const IntegrationPackagePtr& package, const ArtifactList& artifacts);

private:
    // The system's analysis cache becomes the session's memory; a file set aside is told.
    void _open_analysis_cache(const SystemConfig& system);
    void _show_cached_listing(CachedListing cached);
    void _start_first_load();
    // Takes the snapshot into the session, saves it to the cache (in the background) and lists
    // its packages.
    void _take_snapshot(const ListingSnapshotPtr& snapshot);

    WindowParts parts_;
};

}  // namespace tarnwick
