/*
 * Builds the application window and connects its parts. The constructor creates the storage
 * managers, connector and worker tracker from the injected services, then builds the frame. It
 * then creates the flows so that each receives the flows it depends on, and wires the panels'
 * signals to handlers that forward to those flows. The window also implements WindowShell, so the
 * flows report through the status label, busy bar, stop button and message boxes defined here. On
 * close, the tracker is shut down and the flows' runs are dropped before the session's worker
 * threads are waited for.
 */
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsEffect>
#include <QIcon>
#include <QPushButton>

#include "ui/app_icon.h"
#include "ui/panels/analysis_panel.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/theme/theme.h"
#include "ui/widgets/fields.h"

namespace tarnwick {

namespace {

// The time limit handed to wait_for_workers on close, together with the five session threads.
constexpr std::chrono::milliseconds kCloseWaitPerWorker{500};

}  // namespace

// Members are built in header order: services_ first, so the managers and connector below can read
// from it. The tracker's two callbacks read the session's visit and turn the busy bar off whenever
// the tracker calls them.
MainWindow::MainWindow(WindowServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      system_manager_(services_.settings_directory, services_.credential_store),
      cache_manager_(services_.settings_directory, services_.clock),
      cleanup_journal_(
          std::make_shared<CleanupJournal>(services_.settings_directory, services_.clock)),
      connector_(services_.connection_options, services_.announce_ca_bundle),
      tracker_(std::make_unique<WorkerTracker>([this] { return session_.visit; },
                                               [this] { _set_loading(false); })) {
    setWindowTitle(QStringLiteral("Tarnwick"));
    // Opens at 1400 by 900 pixels, which matches the splitter's 320 plus 1080. It cannot be shrunk
    // below 1100 by 700.
    setGeometry(100, 100, 1400, 900);
    setMinimumSize(1100, 700);

    // The window icon is set only when find_app_icon finds a file next to the executable. An empty
    // result keeps the platform default.
    if (const QString icon = find_app_icon(QCoreApplication::applicationDirPath());
        !icon.isEmpty()) {
        setWindowIcon(QIcon(icon));
    }

    // Must come before any parts() call, because parts() dereferences sidebar and analysis_panel,
    // which stay null until the frame is built.
    _setup_ui();
    // Created before parts() is first called, because parts() dereferences change_gate_. Each
    // change the gate reports re-evaluates the block on the clean actions.
    change_gate_ = std::make_unique<ChangeGate>(services_.settings_directory, *this);
    change_gate_->on_changed = [this] { update_change_actions(); };
    // The flows are built in dependency order: SystemFlow holds a reference to the listing flow,
    // and the clean-up, package, restore and overview flows hold a reference to the analysis flow.
    // All of them get a fresh WindowParts bound to the same window members.
    listing_flow_ = std::make_unique<ListingFlow>(parts());
    system_flow_ = std::make_unique<SystemFlow>(parts(), *listing_flow_);
    analysis_flow_ = std::make_unique<AnalysisFlow>(parts());
    cleanup_flow_ = std::make_unique<CleanupFlow>(parts(), *analysis_flow_, cleanup_journal_);
    package_run_flow_ = std::make_unique<PackageRunFlow>(parts(), *analysis_flow_);
    package_cleanup_flow_ =
        std::make_unique<PackageCleanupFlow>(parts(), *analysis_flow_, cleanup_journal_);
    restore_flow_ = std::make_unique<RestoreFlow>(parts(), *analysis_flow_, cleanup_journal_);
    // The first hook selects the package in the sidebar and brings the window to the front. The
    // second selects the package and then starts the package clean-up on it.
    overview_flow_ =
        std::make_unique<OverviewFlow>(parts(), *analysis_flow_,
                                       OverviewHooks{[this](const IntegrationPackagePtr& package) {
                                                         sidebar->choose_package(package);
                                                         raise();
                                                         activateWindow();
                                                     },
                                                     [this](const IntegrationPackagePtr& package) {
                                                         sidebar->choose_package(package);
                                                         _clean_all_artifacts();
                                                     }});
    // Connected only after every flow exists, since each handler forwards to a flow pointer.
    _connect_signals();
    _load_initial_data();

    // Last, so that everything parented to the window (panels, dialogs, boxes) is covered.
    setStyleSheet(Theme::get_stylesheet());
    // Runs last, once the window is fully wired and styled.
    restore_flow_->_notify_interrupted_runs();
}

// After this body, the members are destroyed in reverse order, flows first. The child panels are
// destroyed only later, by the QWidget base.
MainWindow::~MainWindow() {
    // The artifact list empties itself when it is destroyed, after the flows are gone.
    QObject::disconnect(sidebar->artifact_list->model(), nullptr, this, nullptr);
    // Before the session and the panels go: a worker still running is waited for here.
    tracker_.reset();
}

// The returned struct holds references into this window's members and services, so it is valid
// only while the window lives. It requires the tracker, panels, prompts and change gate to exist
// already.
WindowParts MainWindow::parts() {
    return {*this,
            session_,
            *tracker_,
            *sidebar,
            *analysis_panel,
            *services_.prompts,
            system_manager_,
            cache_manager_,
            connector_,
            *change_gate_,
            services_.settings_directory};
}

// Example: while the gate reports a change running for the current system, the analysis panel
// receives the gate's reason and greys out its clean button. An empty reason lifts the block. The
// package clean-up button is refreshed in both cases.
void MainWindow::update_change_actions() {
    const bool blocked = change_gate_->running_here(session_.current_system);
    analysis_panel->set_change_block(blocked ? ChangeGate::blocked_reason() : QString());
    package_cleanup_flow_->_update_button();
}

void MainWindow::_connect_signals() {
    sidebar->set_add_system_callback([this] { _add_system(); });
    sidebar->set_delete_system_callback([this] { _delete_system(); });
    connect(sidebar, &SidebarPanel::systemChanged, this, &MainWindow::_on_system_changed);
    connect(sidebar, &SidebarPanel::packageSelected, this, &MainWindow::_on_package_selected);
    connect(sidebar, &SidebarPanel::artifactSelected, this, &MainWindow::_on_artifact_selected);
    connect(analysis_panel, &AnalysisPanel::cleanRequested, this, &MainWindow::_clean_artifact);
    connect(analysis_panel, &AnalysisPanel::reanalyzeRequested, this,
            &MainWindow::_reanalyze_artifact);
    connect(analysis_panel, &AnalysisPanel::historyRequested, this, &MainWindow::_show_history);

    connect(sidebar, &SidebarPanel::analyzeAllRequested, this, &MainWindow::_analyze_all_artifacts);
    connect(sidebar, &SidebarPanel::cleanAllRequested, this, &MainWindow::_clean_all_artifacts);
    connect(stop_button, &QPushButton::clicked, this, &MainWindow::_stop_package_cleanup);
    connect(sidebar, &SidebarPanel::overviewRequested, this, &MainWindow::_show_overview);
    // "Alle bereinigen" follows the marks the artifact list shows.
    connect(sidebar, &SidebarPanel::artifactMarksShown, this,
            [this] { package_cleanup_flow_->_update_button(); });
    // The button follows the current package's known flows: a package chosen (after the
    // listing's own handler), and every refill or clearing of the artifact list.
    const auto update_button = [this] {
        package_run_flow_->_update_button();
        package_cleanup_flow_->_update_button();
    };
    // A second connection to packageSelected. Qt calls the slots of one signal in the order they
    // were connected, so this runs after the listing handler connected above.
    connect(sidebar, &SidebarPanel::packageSelected, this, update_button);
    // This is the same model that the destructor disconnects from the window.
    QAbstractItemModel* artifacts = sidebar->artifact_list->model();
    connect(artifacts, &QAbstractItemModel::modelReset, this, update_button);
    connect(artifacts, &QAbstractItemModel::rowsInserted, this, update_button);
    connect(artifacts, &QAbstractItemModel::rowsRemoved, this, update_button);
}

// Fills the sidebar's system list from the stored systems. No packages are loaded until a system
// is chosen.
void MainWindow::_load_initial_data() {
    sidebar->load_systems(system_manager_.systems());
}

void MainWindow::_set_loading(bool loading, const QString& message) {
    progress_bar->setVisible(loading);
    if (loading) {
        // A range of 0 to 0 turns a progress bar into an indeterminate busy indicator rather than
        // a percentage.
        progress_bar->setRange(0, 0);
    }
    // An empty message leaves the status line as it was. So _set_loading(false) alone keeps the
    // last status text.
    if (!message.isEmpty()) {
        status_label->setText(message);
    }
}

void MainWindow::set_status(const QString& message) {
    status_label->setText(message);
}

void MainWindow::show_stop_button(bool visible) {
    // Showing the button also re-enables it, so a button disabled by an earlier stop press is
    // usable again in the next run.
    stop_button->setEnabled(true);
    stop_button->setVisible(visible);
}

void MainWindow::enable_stop_button(bool enabled) {
    stop_button->setEnabled(enabled);
}

void MainWindow::_show_toast(const QString& title, const QString& message,
                             const QString& toast_type) {
    // The string is mapped to a MessageKind, then shown like any other message.
    show_message(title, message, message_kind_of(toast_type));
}

void MainWindow::show_message(const QString& title, const QString& message, MessageKind kind) {
    // Every box goes through the prompts service, parented to this window, with the icon for its
    // kind.
    services_.prompts->show_message(this, title, message, icon_for(kind));
}

void MainWindow::_on_error(const QString& error_msg) {
    // The busy bar is hidden before the modal error box appears, since the box blocks until it is
    // dismissed.
    _set_loading(false);
    show_message(QCoreApplication::translate("MainWindow", "Fehler"), error_msg,
                 MessageKind::error);
}

void MainWindow::_reset_session() {
    // The runs of the package, overview and package clean-up flows are dropped before the session
    // state is reset and the lists and view are emptied.
    package_run_flow_->_drop_run();
    overview_flow_->_drop_run();
    package_cleanup_flow_->_drop_run();
    session_.reset();
    sidebar->package_list->clear();
    sidebar->artifact_list->clear();
    analysis_panel->_show_empty_state();
}

ArtifactMarks MainWindow::marks() const {
    // A copy of the cleaned, no-action and analyzed sets, in that order.
    return {session_.cleaned_artifacts, session_.no_action_artifacts, session_.analyzed_artifacts};
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Nothing a worker delivers from now on may open a box over a window that is gone, or start
    // further work: no analysis of a package run, no re-analysis after a clean-up.
    tracker_->shut_down();
    // The same three runs as in _reset_session are dropped, after the tracker is shut down and
    // before the wait.
    package_run_flow_->_drop_run();
    overview_flow_->_drop_run();
    package_cleanup_flow_->_drop_run();
    // The wait covers the package loader, artifact loader, analysis, clean-up and
    // background-refresh threads, with kCloseWaitPerWorker as the limit.
    tracker_->wait_for_workers(
        {session_.load_packages_thread, session_.load_artifacts_thread, session_.analyze_thread,
         session_.clean_thread, session_.background_refresh_thread},
        kCloseWaitPerWorker);
    _remove_graphics_effects();
    event->accept();
}

void MainWindow::_remove_graphics_effects() {
    // findChildren searches recursively, so effects on widgets nested inside the panels are
    // removed as well.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->graphicsEffect() != nullptr) {
            child->setGraphicsEffect(nullptr);
        }
    }
}

}  // namespace tarnwick
