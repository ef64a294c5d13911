/*
 * Runs an analysis over every flow the session lists and shows the figures per package in a panel
 * created on first use. A Run holds its waiting jobs, its count in flight, done and total counts,
 * notes on shared scripts and the script collections read; run_ is the run in progress and
 * shown_run_ the run the panel shows. _start_run counts flows the session has already analysed at
 * once and starts reading the collections; then _advance keeps up to max_in_flight workers busy,
 * and each outcome or failure is recorded and advances the run again until none is in flight.
 * Callbacks compare their run with run_ or shown_run_, so results of a run that was dropped or
 * replaced are ignored. Exports are refused while a run is in progress.
 */
#include "ui/flows/overview_flow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QPushButton>

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "records/record_id.h"
#include "storage/files.h"
#include "ui/flows/analysis_flow.h"
#include "ui/flows/overview_export.h"
#include "ui/flows/window_shell.h"
#include "ui/panels/analysis_panel.h"
#include "ui/panels/overview_panel.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/prompts/user_prompts.h"
#include "ui/session/worker_tracker.h"
#include "ui/tenant_text.h"
#include "workers/analyze_artifact_thread.h"

namespace tarnwick {

namespace {

report::FlowReport entry_of(const IntegrationPackagePtr& package,
                            const IntegrationDesigntimeArtifactPtr& flow) {
    return {package->id.value_or(std::string()), flow->id.value_or(std::string()), flow,
            std::nullopt, std::nullopt};
}

}  // namespace

OverviewFlow::OverviewFlow(WindowParts parts, AnalysisFlow& analysis, OverviewHooks hooks)
    : parts_(parts), analysis_(analysis), hooks_(std::move(hooks)) {}

OverviewFlow::~OverviewFlow() = default;

OverviewPanel* OverviewFlow::panel() const {
    return panel_;
}

// The panel is created once, as a child of the window's widget. Its connections use context_ as
// their context, so they end when context_ is destroyed.
OverviewPanel& OverviewFlow::_panel() {
    if (!panel_) {
        panel_ = new OverviewPanel(parts_.window.widget());
        QObject::connect(panel_, &OverviewPanel::stopRequested, &context_, [this] { _stop_run(); });
        QObject::connect(panel_, &OverviewPanel::refreshRequested, &context_,
                         [this] { _start_run(); });
        QObject::connect(panel_, &OverviewPanel::exportCsvRequested, &context_,
                         [this] { _export_csv(); });
        QObject::connect(panel_, &OverviewPanel::exportJsonRequested, &context_,
                         [this] { _export_json(); });
        QObject::connect(panel_, &OverviewPanel::packageOpenRequested, &context_,
                         [this](const QString& id) {
                             // Open and clean only act on packages of the visit the overview
                             // shows; an id from an older visit does nothing.
                             if (const IntegrationPackagePtr package = _shown_package(id)) {
                                 hooks_.open_package(package);
                             }
                         });
        QObject::connect(panel_, &OverviewPanel::packageCleanRequested, &context_,
                         [this](const QString& id) {
                             if (const IntegrationPackagePtr package = _shown_package(id)) {
                                 hooks_.clean_package(package);
                             }
                         });
    }
    return *panel_;
}

void OverviewFlow::_show_overview() {
    if (!parts_.session.current_system) {
        return;
    }
    OverviewPanel& panel = _panel();
    panel.show();
    panel.raise();
    panel.activateWindow();
    // Showing the panel again starts a run only when none is running and the session's visit
    // differs from the one shown last, for example after another system was loaded.
    if (!run_ && shown_visit_ != parts_.session.visit) {
        _start_run();
    }
}

// Jobs follow package order and then flow order, and each job's position is the number of jobs
// before it, so positions run 0 to n-1. Packages whose flows are not loaded yet are skipped.
std::deque<OverviewFlow::Job> OverviewFlow::_listed_jobs() const {
    std::deque<Job> jobs;
    const SessionState& session = parts_.session;
    for (const IntegrationPackagePtr& package : session.packages_cache) {
        const ArtifactList* flows = session.artifacts_cache.find(package->id.value_or(""));
        if (flows == nullptr) {
            continue;
        }
        for (const IntegrationDesigntimeArtifactPtr& flow : *flows) {
            jobs.push_back({package, flow, jobs.size()});
        }
    }
    return jobs;
}

void OverviewFlow::_start_run() {
    SessionState& session = parts_.session;
    // Only one run at a time; a refresh asked for during a run does nothing.
    if (run_ || !session.current_system) {
        return;
    }
    OverviewPanel& panel = _panel();
    figures_.clear();
    shown_visit_ = session.visit;
    // The start time in UTC and ISO form, written into the JSON export.
    run_time_ = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    panel.start(QString::fromStdString(session.current_system->name));
    panel.set_export_enabled(false);

    auto run = std::make_shared<Run>();
    run->visit = session.visit;
    run->artifact_client = session.artifact_client;
    run->memory = session.analysis_memory;
    run->waiting = _listed_jobs();
    run->total = run->waiting.size();
    // Without listed flows or an artifact client no run is kept; the note shows, and exporting
    // stays disabled because the figures were cleared above.
    if (run->total == 0 || !run->artifact_client) {
        panel.show_note(QCoreApplication::translate(
            "OverviewFlow", "Die Artefakte des Systems sind noch nicht geladen."));
        return;
    }
    // Both pointers are set before anything is recorded, so that every callback of this run passes
    // its check.
    run_ = run;
    shown_run_ = run;
    // What the session holds already counts at once, as it stands.
    std::erase_if(run->waiting, [this, &run](const Job& job) {
        // Held outcomes are looked up by flow id; each one counts as done and leaves the queue.
        const auto held = parts_.session.analyzed_artifacts.find(job.flow->id.value_or(""));
        if (held == parts_.session.analyzed_artifacts.end()) {
            return false;
        }
        report::FlowReport entry = entry_of(job.package, job.flow);
        entry.analysis = report::flow_analysis(held->second->references, held->second->resources);
        _note_shared_scripts(*run, job, held->second->references.shared_scripts);
        ++run->done;
        _record(job, std::move(entry));
        return true;
    });
    // The collections are read beside the analyses. If the session held every flow, _advance ends
    // the run at once: 5 flows held out of 5 leave nothing waiting and nothing in flight.
    _read_collections(run);
    _advance(run);
}

// Stopping clears the queue but lets the workers in flight finish. Because not every flow was
// analysed, unused shared scripts will not be named for this run.
void OverviewFlow::_stop_run() {
    if (!run_ || run_->stop_requested) {
        return;
    }
    const RunPtr run = run_;
    run->stop_requested = true;
    run->every_flow_analysed = false;
    run->waiting.clear();
    _advance(run);
}

// After the run is forgotten, its workers' callbacks fail the run_ check and are ignored.
void OverviewFlow::_drop_run() {
    run_.reset();
    shown_run_.reset();
    figures_.clear();
    shown_visit_.reset();
    if (panel_) {
        panel_->hide();
    }
}

void OverviewFlow::_start_waiting(const RunPtr& run) {
    // With max_in_flight at 4 and 10 jobs waiting, 4 workers start here; each one that ends starts
    // the next through _advance.
    while (run->in_flight < max_in_flight && !run->waiting.empty()) {
        const Job job = run->waiting.front();
        run->waiting.pop_front();
        ++run->in_flight;
        // The analysis ticket is taken when the worker starts, not when it ends, so hold_outcome
        // can compare it with requests the user made meanwhile.
        auto* worker = new AnalyzeArtifactThread(run->artifact_client, job.flow, run->memory);
        // Its run never shows the busy bar, so a stale end may leave the bar alone.
        parts_.tracker.start(
            worker, WorkerTracker::Kind::package_run, run->visit,
            [this, run, job, ticket = parts_.session.take_analysis_ticket()](
                const AnalysisOutcomePtr& outcome) { _on_outcome(run, job, outcome, ticket); },
            [this, run, job](const QString& error) { _on_failure(run, job, error); });
    }
}

void OverviewFlow::_on_outcome(const RunPtr& run, const Job& job, const AnalysisOutcomePtr& outcome,
                               std::uint64_t ticket) {
    // A result from a run that is no longer current changes no count.
    if (run != run_) {
        return;
    }
    --run->in_flight;
    ++run->done;
    // An outcome the user asked for meanwhile is newer and stays held; the overview counts
    // what it analysed.
    if (analysis_.hold_outcome(outcome, ticket)) {
        parts_.sidebar.refresh_artifact_icons(parts_.window.marks());
    }
    report::FlowReport entry = entry_of(job.package, job.flow);
    entry.analysis = report::flow_analysis(outcome->references, outcome->resources);
    _note_shared_scripts(*run, job, outcome->references.shared_scripts);
    _record(job, std::move(entry));
    _advance(run);
}

void OverviewFlow::_on_failure(const RunPtr& run, const Job& job, const QString& error) {
    if (run != run_) {
        return;
    }
    --run->in_flight;
    ++run->done;
    report::FlowReport entry = entry_of(job.package, job.flow);
    entry.error = error.toStdString();
    // One failure is enough to keep this run from naming unused shared scripts.
    run->every_flow_analysed = false;
    _record(job, std::move(entry));
    _panel().add_failure(tenant_text(job.flow->name), tenant_text(job.package->name), error);
    _advance(run);
}

void OverviewFlow::_record(const Job& job, report::FlowReport entry) {
    const std::string package_id = entry.package_id;
    figures_.add(tenant_text(job.package->name), std::move(entry), job.position);
    OverviewPanel& panel = _panel();
    // The package is always found here, because add has just counted the entry under its id.
    panel.show_package(*figures_.package(package_id));
    panel.show_total(figures_.total());
}

// More jobs start first; only when none could start and none is in flight does a current run end.
// run_ is reset before the shared scripts are shown, since _show_shared_scripts reads that reset
// as the end of the run.
void OverviewFlow::_advance(const RunPtr& run) {
    _start_waiting(run);
    if (run->in_flight == 0 && run_ == run) {
        run_.reset();
        _show_shared_scripts(*run);
    }
    _show_progress(*run);
}

// Each analysed flow leaves a note with its package id, flow id, name and references, for
// resolving the shared scripts.
void OverviewFlow::_note_shared_scripts(Run& run, const Job& job,
                                        const SharedScriptReferences& references) {
    run.shared_scripts.push_back({id_of(*job.package), id_of(*job.flow),
                                  job.flow->name.value_or(std::string()), references});
}

// Both clients are needed; without them no collections arrive and the shared scripts are never
// shown for this run.
void OverviewFlow::_read_collections(const RunPtr& run) {
    const SessionState& session = parts_.session;
    if (!session.integration_package_client || !run->artifact_client) {
        return;
    }
    auto* worker = new LoadScriptCollectionsThread(session.integration_package_client,
                                                   run->artifact_client, run->memory);
    parts_.tracker.start(
        worker, WorkerTracker::Kind::package_run, run->visit,
        [this, run](const ScriptCollectionListingPtr& listing) {
            // The check is against shown_run_, not run_, so collections that arrive after the run
            // ended are still shown.
            if (shown_run_ != run) {
                return;
            }
            run->collections = listing;
            _show_shared_scripts(*run);
        },
        [this, run](const QString& error) {
            if (shown_run_ == run) {
                _panel().show_collections_failure(error);
            }
        });
}

void OverviewFlow::_show_shared_scripts(const Run& run) {
    // Nothing shows until the collections are in, and only for the run the panel shows.
    if (!run.collections || shown_run_.get() != &run) {
        return;
    }
    // Unused scripts are only known once the whole listing was analysed, the run ended.
    const bool run_ended = run_.get() != &run;
    auto resolution = std::make_shared<const SharedScriptResolution>(resolve_shared_scripts(
        run.collections->collections, run.collections->complete, run.shared_scripts,
        run_ended && run.every_flow_analysed && run.done == run.total));
    _panel().show_collections(*resolution);
    parts_.analysis_panel.set_shared_script_resolution(resolution);
}

void OverviewFlow::_show_progress(const Run& run) {
    using State = OverviewPanel::RunState;
    const bool ended = run.in_flight == 0;
    // Still in flight means running, or stopping once stop was asked; nothing in flight means
    // done, or stopped after a stop.
    const State state = !ended ? (run.stop_requested ? State::stopping : State::running)
                               : (run.stop_requested ? State::stopped : State::done);
    OverviewPanel& panel = _panel();
    panel.show_progress(run.done, run.total, state);
    // Exports open only when nothing is in flight and at least one entry was recorded.
    panel.set_export_enabled(ended && figures_.entry_count() > 0);
}

IntegrationPackagePtr OverviewFlow::_shown_package(const QString& package_id) const {
    // Package ids in the panel belong to the visit it shows; once the session has moved on they
    // resolve to nothing.
    if (shown_visit_ != parts_.session.visit) {
        return nullptr;
    }
    const std::string id = package_id.toStdString();
    for (const IntegrationPackagePtr& package : parts_.session.packages_cache) {
        if (package->id == id) {
            return package;
        }
    }
    return nullptr;
}

void OverviewFlow::_export_csv() {
    std::vector<PackageFigures> packages = figures_.packages();
    // In the order the overview first shows them: most unused bytes first.
    std::stable_sort(packages.begin(), packages.end(),
                     [](const auto& a, const auto& b) { return a.unused_bytes > b.unused_bytes; });
    _export(QCoreApplication::translate("OverviewFlow", "Übersicht als CSV exportieren"),
            QStringLiteral("csv"), overview_csv(packages));
}

void OverviewFlow::_export_json() {
    const SessionState& session = parts_.session;
    if (!session.current_system) {
        return;
    }
    _export(QCoreApplication::translate("OverviewFlow", "Übersicht als JSON exportieren"),
            QStringLiteral("json"),
            overview_json(figures_, session.current_system->base_url, session.current_system->name,
                          run_time_.toStdString()));
}

void OverviewFlow::_export(const QString& caption, const QString& suffix,
                           const std::string& content) {
    // Nothing is written while a run is in progress or before any entry was recorded.
    if (run_ || figures_.entry_count() == 0) {
        return;
    }
    QFileDialog dialog(&_panel(), caption);
    dialog.setObjectName(QStringLiteral("overviewExportDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(QStringLiteral("tarnwick-overview.") + suffix);
    // A cancelled dialog or an empty selection writes nothing.
    if (!parts_.prompts.run_dialog(dialog) || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    try {
        // The content goes to the file through write_file_atomically; only its Error is caught
        // below, and the status line names the path on success.
        write_file_atomically(std::filesystem::path(path.toStdString()), content);
    } catch (const Error& error) {
        // The error names the file and the reason.
        parts_.prompts.show_message(
            &_panel(), QCoreApplication::translate("OverviewFlow", "Export fehlgeschlagen"),
            QString::fromUtf8(error.what()), QMessageBox::Critical);
        return;
    }
    parts_.window.set_status(
        QCoreApplication::translate("OverviewFlow", "Übersicht exportiert: %1").arg(path));
}

}  // namespace tarnwick
