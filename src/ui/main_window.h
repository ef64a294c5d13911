#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QString>

#include <memory>

#include "storage/artifact_cache_manager.h"
#include "storage/cleanup_journal.h"
#include "storage/system_config_manager.h"
#include "ui/flows/analysis_flow.h"
#include "ui/flows/change_gate.h"
#include "ui/flows/cleanup_flow.h"
#include "ui/flows/listing_flow.h"
#include "ui/flows/overview_flow.h"
#include "ui/flows/package_cleanup_flow.h"
#include "ui/flows/package_run_flow.h"
#include "ui/flows/restore_flow.h"
#include "ui/flows/system_flow.h"
#include "ui/flows/window_shell.h"
#include "ui/panels/artifact_status.h"
#include "ui/session/session_state.h"
#include "ui/session/tenant_connector.h"
#include "ui/session/worker_tracker.h"
#include "ui/window_services.h"

class QPushButton;

namespace tarnwick {

class AnalysisPanel;
class ModernProgressBar;
class SidebarPanel;

// The application's only top-level window. It holds the frame, the services, the session and
// the panels, and wires the panels to the flows that act on them; each handler below forwards
// to the flow that owns it.
class MainWindow : public QMainWindow, public WindowShell {
    Q_OBJECT
public:
    explicit MainWindow(WindowServices services = WindowServices::defaults(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    QWidget* widget() override { return this; }

    // Reports to the user.
    void _set_loading(bool loading, const QString& message = {}) override;
    // `toast_type` is "success", "info", "warning" or "error".
    void _show_toast(const QString& title, const QString& message,
                     const QString& toast_type = QStringLiteral("info"));
    void show_message(const QString& title, const QString& message,
                      MessageKind kind = MessageKind::info) override;
    void _on_error(const QString& error_msg) override;
    void set_status(const QString& message) override;
    // The top bar's button that stops a package clean-up after the flow in hand.
    void show_stop_button(bool visible) override;
    void enable_stop_button(bool enabled) override;
    QString status() const override { return status_label->text(); }

    // Forgets the session's listing, outcomes and marks and empties both lists and the
    // analysis view.
    void _reset_session() override;
    // The session's three sets of marks, as the sidebar reads them.
    ArtifactMarks marks() const override;

    // Systems.
    void _add_system() { system_flow_->_add_system(); }
    void _delete_system() { system_flow_->_delete_system(); }
    void _on_system_changed(const QString& name) {
        system_flow_->_on_system_changed(name);
        update_change_actions();
    }

    // Listings.
    void _load_packages() { listing_flow_->_load_packages(); }
    void _start_background_refresh() { listing_flow_->_start_background_refresh(); }
    void _on_packages_loaded(const ListingSnapshotPtr& snapshot) {
        listing_flow_->_on_packages_loaded(snapshot);
    }
    void _on_background_refresh_finished(const ListingSnapshotPtr& snapshot) {
        listing_flow_->_on_background_refresh_finished(snapshot);
    }
    void _on_background_refresh_error(const QString& error_msg) {
        listing_flow_->_on_background_refresh_error(error_msg);
    }
    void _on_package_selected(const IntegrationPackagePtr& package) {
        listing_flow_->_on_package_selected(package);
    }
    void _on_artifacts_loaded(const IntegrationPackagePtr& package, const ArtifactList& artifacts) {
        listing_flow_->_on_artifacts_loaded(package, artifacts);
    }

    // Analyses.
    void _on_artifact_selected(const IntegrationDesigntimeArtifactPtr& artifact) {
        analysis_flow_->_on_artifact_selected(artifact);
    }
    void _analyze_artifact(const IntegrationDesigntimeArtifactPtr& artifact) {
        analysis_flow_->_analyze_artifact(artifact);
    }
    void _on_analysis_finished(const AnalysisOutcomePtr& outcome, std::uint64_t ticket) {
        analysis_flow_->_on_analysis_finished(outcome, ticket);
    }
    void _reanalyze_artifact() { analysis_flow_->_reanalyze_artifact(); }
    void _on_artifacts_reloaded(const IntegrationPackagePtr& package, const ArtifactList& artifacts,
                                const std::string& artifact_id) {
        analysis_flow_->_on_artifacts_reloaded(package, artifacts, artifact_id);
    }

    // Analyses of a whole package.
    void _analyze_all_artifacts() { package_run_flow_->_analyze_all_artifacts(); }

    // Clean-ups.
    void _clean_artifact() { cleanup_flow_->_clean_artifact(); }
    void _clean_all_artifacts() { package_cleanup_flow_->_clean_all_artifacts(); }
    void _stop_package_cleanup() { package_cleanup_flow_->_stop_after_current(); }
    void _on_cleaning_finished(const IntegrationDesigntimeArtifactPtr& artifact,
                               const CleanupResult& result) {
        cleanup_flow_->_on_cleaning_finished(artifact, result);
    }

    // The tenant overview.
    void _show_overview() { overview_flow_->_show_overview(); }

    // The history and restores.
    void _show_history() { restore_flow_->_show_history(); }

    // Disables the actions that change the tenant while a change of the current system runs.
    void update_change_actions();

    SessionState& session() { return session_; }
    WorkerTracker& tracker() { return *tracker_; }
    SystemConfigManager& system_manager() { return system_manager_; }
    ArtifactCacheManager& cache_manager() { return cache_manager_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WindowParts parts();
    void _setup_ui();
    QWidget* _build_top_bar();
    void _connect_signals();
    void _load_initial_data();
    void _remove_graphics_effects();

    WindowServices services_;
    SystemConfigManager system_manager_;
    ArtifactCacheManager cache_manager_;
    std::shared_ptr<const CleanupJournal> cleanup_journal_;
    TenantConnector connector_;
    SessionState session_;
    std::unique_ptr<WorkerTracker> tracker_;
    std::unique_ptr<ChangeGate> change_gate_;

    QLabel* status_label = nullptr;
    ModernProgressBar* progress_bar = nullptr;
    QPushButton* stop_button = nullptr;
    QSplitter* splitter = nullptr;
    SidebarPanel* sidebar = nullptr;
    AnalysisPanel* analysis_panel = nullptr;

    std::unique_ptr<ListingFlow> listing_flow_;
    std::unique_ptr<SystemFlow> system_flow_;
    std::unique_ptr<AnalysisFlow> analysis_flow_;
    std::unique_ptr<CleanupFlow> cleanup_flow_;
    std::unique_ptr<PackageRunFlow> package_run_flow_;
    std::unique_ptr<PackageCleanupFlow> package_cleanup_flow_;
    std::unique_ptr<RestoreFlow> restore_flow_;
    std::unique_ptr<OverviewFlow> overview_flow_;
};

}  // namespace tarnwick
