/*
 * Connects the session to its current system and fills the session's package and flow lists.
 * _load_packages builds the tenant clients and opens the analysis cache, then either shows the
 * saved listing and starts a background refresh, or starts a first load behind the busy bar. Both
 * loads end in _take_snapshot, which puts the snapshot into the session, saves it in the
 * background and fills the sidebar; only their status lines differ. A chosen package's flows come
 * from the session's artifacts cache when held there, otherwise a worker loads them and stores
 * them for the next selection.
 */
#include "ui/flows/listing_flow.h"

#include "core/url_user_info.h"
#include "records/record_id.h"
#include "storage/analysis_cache.h"

#include <QCoreApplication>

#include <exception>

#include "storage/artifact_cache_manager.h"
#include "storage/system_config_manager.h"
#include "ui/flows/listing_summary.h"
#include "ui/flows/window_shell.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/session/session_state.h"
#include "ui/session/tenant_connector.h"
#include "ui/session/worker_tracker.h"
#include "ui/tenant_text.h"

namespace tarnwick {

namespace {

// Duplicate ids collapse into one entry, so a refresh compares sets of packages, not counts.
std::set<std::string> package_ids(const std::vector<IntegrationPackagePtr>& packages) {
    std::set<std::string> ids;
    for (const auto& package : packages) {
        ids.insert(id_of(*package));
    }
    return ids;
}

// Packages the snapshot left out of its shown list: 12 in all_packages and 9 in packages give 3. A
// shown list as large as the whole, or larger, gives 0 rather than wrapping around the unsigned
// subtraction.
std::size_t hidden_count(const ListingSnapshot& snapshot) {
    return snapshot.all_packages.size() > snapshot.packages.size()
               ? snapshot.all_packages.size() - snapshot.packages.size()
               : 0;
}

}  // namespace

void ListingFlow::_load_packages() {
    SessionState& session = parts_.session;
    const SystemPtr system = session.current_system;
    // Without a chosen system there is nothing to connect to, and the session stays as it is.
    if (!system) {
        return;
    }
    try {
        // Connecting and reading the secret may throw; any std::exception from here to the listing
        // is caught below.
        TenantClients clients =
            parts_.connector.connect(*system, parts_.system_manager.client_secret(system));
        // The clients go into the session before either load starts, because the load workers and
        // the later flows read them from there.
        session.oauth_client = std::move(clients.oauth_client);
        session.integration_package_client = std::move(clients.integration_package_client);
        session.artifact_client = std::move(clients.artifact_client);
        _open_analysis_cache(*system);
        // The saved listing is looked up by system name; with one the window shows it at once,
        // without one the tenant is asked.
        if (auto cached = parts_.cache_manager.load_cache(system->name)) {
            _show_cached_listing(std::move(*cached));
        } else {
            _start_first_load();
        }
    } catch (const std::exception& failure) {
        parts_.window.show_message(QCoreApplication::translate("ListingFlow", "Verbindungsfehler"),
                                   QString::fromStdString(failure.what()), MessageKind::error);
        // Turns the busy bar off, since a failure may leave it on.
        parts_.window._set_loading(false);
    }
}

void ListingFlow::_open_analysis_cache(const SystemConfig& system) {
    auto cache = std::make_shared<AnalysisCache>(
        system_directory(parts_.settings_directory, system.name) / AnalysisCache::kFileName);
    // A notice from opening the cache is only shown as a warning; the cache is still taken into
    // the session below.
    if (cache->notice()) {
        parts_.window.show_message(QCoreApplication::translate("ListingFlow", "Analyse-Cache"),
                                   QString::fromStdString(*cache->notice()), MessageKind::warning);
    }
    // Keyed as the report keys it, so that both fill one cache.
    parts_.session.analysis_memory =
        AnalysisCache::memory_of(std::move(cache), without_user_info(system.base_url));
}

void ListingFlow::_show_cached_listing(CachedListing cached) {
    SessionState& session = parts_.session;
    session.packages_cache = std::move(cached.packages);
    session.artifacts_cache = std::move(cached.artifacts_cache);
    session.all_packages_count = cached.all_packages_count;
    parts_.sidebar.load_packages(session.packages_cache);
    parts_.window.set_status(cached_listing_line(session.packages_cache.size(),
                                                 SessionState::flow_count(session.artifacts_cache),
                                                 parts_.cache_manager.cache_age(cached)));
    // Marks the listing shown as coming from the cache; a first load clears the mark.
    session.is_loading_from_cache = true;
    _start_background_refresh();
}

// The first load shows the busy bar; its errors go to the window's error handler and its progress
// texts to the status line.
void ListingFlow::_start_first_load() {
    SessionState& session = parts_.session;
    session.is_loading_from_cache = false;
    parts_.window._set_loading(
        true, QCoreApplication::translate("ListingFlow", "Lade Packages und Artefakte..."));
    auto* worker = new LoadPackagesWithArtifactsThread(session.integration_package_client);
    session.load_packages_thread = worker;
    WindowShell& window = parts_.window;
    parts_.tracker.start(
        worker, WorkerTracker::Kind::first_load, session.visit,
        [this](const ListingSnapshotPtr& snapshot) { _on_packages_loaded(snapshot); },
        [&window](const QString& text) { window._on_error(text); },
        [&window](const QString& text) { window.set_status(text); });
}

// A refresh runs behind a listing already shown, so it sets no busy bar and a failure only changes
// the status line.
void ListingFlow::_start_background_refresh() {
    SessionState& session = parts_.session;
    auto* worker = new LoadPackagesWithArtifactsThread(session.integration_package_client);
    session.background_refresh_thread = worker;
    parts_.tracker.start(
        worker, WorkerTracker::Kind::background_refresh, session.visit,
        [this](const ListingSnapshotPtr& snapshot) { _on_background_refresh_finished(snapshot); },
        [this](const QString& text) { _on_background_refresh_error(text); });
}

// The session gets its own copies of the packages and flows, while all_packages_count counts every
// package, hidden ones included.
void ListingFlow::_take_snapshot(const ListingSnapshotPtr& snapshot) {
    SessionState& session = parts_.session;
    session.packages_cache = snapshot->packages;
    session.artifacts_cache = snapshot->artifacts_cache;
    session.all_packages_count = static_cast<std::int64_t>(snapshot->all_packages.size());
    // Saving needs the system's name, so without a current system the snapshot only reaches the
    // session and the sidebar. Each pointer handed to the writer points at one member but owns the
    // whole snapshot, so the snapshot stays alive until the writer lets go.
    if (session.current_system) {
        // The snapshot is never changed, so the writer shares it instead of a copy.
        parts_.cache_manager.save_cache_in_background(
            session.current_system->name,
            std::shared_ptr<const std::vector<IntegrationPackagePtr>>(snapshot,
                                                                      &snapshot->packages),
            snapshot->all_packages.size(),
            std::shared_ptr<const ArtifactsCache>(snapshot, &snapshot->artifacts_cache));
    }
    parts_.sidebar.load_packages(snapshot->packages);
}

// The end of a first load: the snapshot is taken and the busy bar goes off before the counts are
// shown.
void ListingFlow::_on_packages_loaded(const ListingSnapshotPtr& snapshot) {
    _take_snapshot(snapshot);
    parts_.window._set_loading(false);
    parts_.window.set_status(first_load_line(snapshot->packages.size(),
                                             SessionState::flow_count(snapshot->artifacts_cache),
                                             hidden_count(*snapshot)));
}

// The change must be built before _take_snapshot replaces the session's lists. For example, old
// ids {a, b} and new ids {b, c} give one new and one removed package.
void ListingFlow::_on_background_refresh_finished(const ListingSnapshotPtr& snapshot) {
    SessionState& session = parts_.session;
    const ListingChange change{package_ids(session.packages_cache),
                               package_ids(snapshot->packages),
                               snapshot->packages.size(),
                               SessionState::flow_count(session.artifacts_cache),
                               SessionState::flow_count(snapshot->artifacts_cache),
                               hidden_count(*snapshot)};
    // From here on the session holds the refreshed listing, and the old ids survive only inside
    // the change.
    _take_snapshot(snapshot);
    parts_.window.set_status(refresh_summary_line(change));
}

// The error text is dropped; the listing shown before stays, and the status line counts its
// packages as offline.
void ListingFlow::_on_background_refresh_error(const QString& /*error_msg*/) {
    parts_.window.set_status(offline_line(parts_.session.packages_cache.size()));
}

// The package becomes the current one before anything is loaded, so it is set even when no flows
// can be fetched.
void ListingFlow::_on_package_selected(const IntegrationPackagePtr& package) {
    SessionState& session = parts_.session;
    session.current_package = package;
    const std::string package_id = id_of(*package);
    // Flows already held for the package are shown without asking the tenant.
    if (const auto* known = session.artifacts_cache.find(package_id)) {
        parts_.sidebar.load_artifacts(*known, parts_.window.marks());
        parts_.window.set_status(QCoreApplication::translate("ListingFlow", "Package: %1")
                                     .arg(tenant_text(package->name)));
        return;
    }
    // Without a package client, for example when connecting failed, nothing loads and the sidebar
    // keeps its flows.
    if (!session.integration_package_client) {
        return;
    }
    parts_.window._set_loading(
        true, QCoreApplication::translate("ListingFlow", "Lade Artefakte von %1...")
                  .arg(tenant_text(package->name)));
    auto* worker = new LoadArtifactsThread(session.integration_package_client, package_id);
    session.load_artifacts_thread = worker;
    WindowShell& window = parts_.window;
    parts_.tracker.start(
        worker, WorkerTracker::Kind::package_flows, session.visit,
        [this, package](const ArtifactList& artifacts) {
            _on_artifacts_loaded(package, artifacts);
        },
        [&window](const QString& text) { window._on_error(text); });
}

void ListingFlow::_on_artifacts_loaded(const IntegrationPackagePtr& package,
                                       const ArtifactList& artifacts) {
    // Filed under the package id, so selecting the package again is answered from the session.
    parts_.session.artifacts_cache.set(id_of(*package), artifacts);
    parts_.sidebar.load_artifacts(artifacts, parts_.window.marks());
    parts_.window._set_loading(false);
    // The count becomes an int for the %n plural form.
    const int count = static_cast<int>(artifacts.size());
    parts_.window.set_status(
        QCoreApplication::translate("ListingFlow", "%n Artefakte in %1", nullptr, count)
            .arg(tenant_text(package->name)));
}

}  // namespace tarnwick
