/*
 * Runs the package-wide clean-up as a chain of callbacks around one shared Run.
 * _clean_all_artifacts gathers candidates from the held outcomes, confirms them in a dialog, takes
 * a clean-up token and the system's change lock, and then calls _begin_next. _begin_next starts
 * one flow at a time: a fresh tenant connection, then the clean-up worker, then usually a re-read
 * and re-analysis, after which it is called again. Every callback first checks that its run is
 * still run_, so whatever a finished or replaced run delivers is ignored. _finish releases the
 * lock, hides the stop button and shows one summary built from the steps.
 */
#include "ui/flows/package_cleanup_flow.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "records/record_id.h"
#include "storage/system_config_manager.h"
#include "ui/dialogs/package_cleanup_dialog.h"
#include "ui/flows/analysis_flow.h"
#include "ui/flows/change_gate.h"
#include "ui/flows/cleanup_worker.h"
#include "ui/flows/window_shell.h"
#include "ui/panels/analysis_panel.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/prompts/user_prompts.h"
#include "ui/session/session_state.h"
#include "ui/session/tenant_connector.h"
#include "ui/session/worker_tracker.h"
#include "ui/tenant_text.h"
#include "ui/widgets/buttons.h"
#include "workers/analyze_artifact_thread.h"
#include "workers/clean_artifact_thread.h"

namespace tarnwick {

namespace {}  // namespace

// Only flows whose outcome is held in the session and lists unused resources become candidates;
// flows never analysed are left out. When no flow list of the current package is loaded, the
// result is empty.
std::vector<PackageCleanupCandidate> PackageCleanupFlow::_candidates() const {
    std::vector<PackageCleanupCandidate> candidates;
    const SessionState& session = parts_.session;
    const ArtifactList* flows = session.current_package_flows();
    if (flows == nullptr) {
        return candidates;
    }
    for (const IntegrationDesigntimeArtifactPtr& flow : *flows) {
        const auto held = session.analyzed_artifacts.find(id_of(*flow));
        if (held != session.analyzed_artifacts.end() &&
            !held->second->references.unused_resources.empty()) {
            candidates.push_back({flow, tenant_texts(held->second->references.unused_resources)});
        }
    }
    // In the order the artifact list shows them.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        // Flows with equal sort keys keep the order of the package's flow list, because the sort
        // is stable.
        return name_sort_key(a.artifact->name) < name_sort_key(b.artifact->name);
    });
    return candidates;
}

// Recomputes the candidates on each call. While another change runs on this system, the tooltip
// shows the gate's reason; otherwise the button's accessible name serves as its tooltip again.
void PackageCleanupFlow::_update_button() {
    const bool blocked = parts_.change_gate.running_here(parts_.session.current_system);
    parts_.sidebar.set_clean_all_enabled(!run_ && !blocked && !_candidates().empty());
    auto* button = parts_.sidebar.clean_all_btn;
    button->setToolTip(blocked ? ChangeGate::blocked_reason() : button->accessibleName());
}

void PackageCleanupFlow::_clean_all_artifacts() {
    SessionState& session = parts_.session;
    WindowShell& window = parts_.window;
    // A second request during a run, or one without a package or client, returns silently.
    if (run_ || !session.current_package || !session.artifact_client) {
        return;
    }
    const std::vector<PackageCleanupCandidate> candidates = _candidates();
    if (candidates.empty()) {
        window.show_message(QCoreApplication::translate("PackageCleanupFlow", "Info"),
                            QCoreApplication::translate("PackageCleanupFlow",
                                                        "Keine ungenutzten Ressourcen vorhanden."),
                            MessageKind::info);
        return;
    }
    PackageCleanupDialog dialog(tenant_text(session.current_package->name), candidates,
                                window.widget());
    // A cancelled dialog ends the request with nothing changed and no lock taken.
    if (!parts_.prompts.run_dialog(dialog)) {
        return;
    }
    const std::vector<PackageCleanupChoice> choices = dialog.get_choices();
    if (choices.empty()) {
        return;
    }
    // Every chosen flow needs both a backup and a new version number. The first one that lacks
    // either stops the whole request before any token or lock is taken.
    for (const PackageCleanupChoice& choice : choices) {
        if (choice.versions.backup_version.empty() || choice.versions.new_version.empty()) {
            window.show_message(
                QCoreApplication::translate("PackageCleanupFlow", "Fehler"),
                QCoreApplication::translate("PackageCleanupFlow",
                                            "Bitte geben Sie für %1 beide Versionsnummern an.")
                    .arg(tenant_text(choice.artifact->name)),
                MessageKind::error);
            return;
        }
    }
    // The change lock is sought only once the token was fetched. If either step fails, no lock is
    // held, so there is nothing to release.
    if (!fetch_cleanup_token(window, *session.artifact_client) ||
        !parts_.change_gate.begin(session.current_system)) {
        return;
    }

    // The run keeps the visit, system and package it began with, so later callbacks release the
    // right lock and re-read the right package even after the session moves on.
    auto run = std::make_shared<Run>();
    run->visit = session.visit;
    run->system = session.current_system;
    run->package = session.current_package;
    for (const PackageCleanupChoice& choice : choices) {
        // The dialog runs an event loop of its own: a run that ended meanwhile may have
        // replaced or dropped the outcome that was shown.
        const auto held = session.analyzed_artifacts.find(id_of(*choice.artifact));
        // The change lock was taken above, so it is released before this early return.
        if (held == session.analyzed_artifacts.end() ||
            held->second->references.unused_resources.empty()) {
            parts_.change_gate.end(session.current_system);
            window.show_message(
                QCoreApplication::translate("PackageCleanupFlow", "Analyse geändert"),
                QCoreApplication::translate(
                    "PackageCleanupFlow",
                    "%1 wurde erneut analysiert, während der Dialog offen war. Es wurde nichts "
                    "geändert; bitte starten Sie die Bereinigung erneut.")
                    .arg(tenant_text(choice.artifact->name)),
                MessageKind::warning);
            return;
        }
        // The job carries the outcome held now, which the worker cleans against, rather than the
        // one the dialog listed.
        run->jobs.push_back({choice.artifact, held->second, choice.versions});
    }
    // run_ is set before _update_button, so the button is disabled for the whole run.
    run_ = run;
    window.show_stop_button(true);
    _update_button();
    _begin_next(run);
}

// A repeated request is ignored. Disabling the stop button and switching to the stopping line tell
// the user the request was taken.
void PackageCleanupFlow::_stop_after_current() {
    if (!run_ || run_->stop_requested) {
        return;
    }
    run_->stop_requested = true;
    parts_.window.enable_stop_button(false);
    _show_progress(*run_);
}

// While the worker is still cleaning, its result still arrives and reaches _begin_next, which
// finishes the run because stop_requested is set.
void PackageCleanupFlow::_drop_run() {
    if (!run_) {
        return;
    }
    run_->stop_requested = true;
    if (!run_->cleaning) {
        // What the re-analysis in hand delivers is dropped with its visit; the summary is shown
        // once the reset that drops the run is over.
        QTimer::singleShot(0, parts_.window.widget(), [this, run = run_] {
            // The summary is shown only if this run is still the current one; a run finished or
            // replaced by then is not finished again.
            if (run == run_) {
                _finish(run);
            }
        });
    }
}

void PackageCleanupFlow::_begin_next(const RunPtr& run) {
    if (run != run_) {
        return;
    }
    // The run ends when a stop was requested or every job has been begun, for example when begun
    // is 3 of 3.
    if (run->stop_requested || run->begun == run->jobs.size()) {
        _finish(run);
        return;
    }
    // The post-increment makes begun count the job in hand, which is why later callbacks find it
    // at jobs[begun - 1]. On the first call job 0 is taken and begun becomes 1.
    const Job& job = run->jobs[run->begun++];
    PackageCleanupStep step;
    step.name = tenant_text(job.artifact->name);
    // The step is added before connecting, so a failed connection records its reason in this
    // flow's step. A step without a result is later summed as not cleaned.
    run->steps.push_back(std::move(step));
    _show_progress(*run);
    // The run ends on a failed connection. For example, with 5 jobs and a failure on the third,
    // the summary gets 3 steps and 2 flows not begun.
    if (!_renew_clients(run)) {
        _finish(run);
        return;
    }
    run->cleaning = true;

    CleanArtifactThread* worker =
        new_cleanup_worker(parts_.session, journal_, job.artifact, *job.outcome, job.versions);
    // The worker is recorded in the session's clean_thread before it starts.
    parts_.session.clean_thread = worker;
    // Deletions that fail are counted in the result, and a run that ends early says why in
    // `aborted`: the summary tells both, so no box opens per error.
    parts_.tracker.deliver_also(worker, WorkerTracker::Kind::cleanup, run->visit,
                                &CleanArtifactThread::aborted,
                                [this, run](const CleanupResult& partial, const QString& reason) {
                                    _on_left_untouched(run, partial, reason);
                                });
    parts_.tracker.start(
        worker, WorkerTracker::Kind::cleanup, run->visit,
        [this, run](const CleanupResult& result) { _on_cleaned(run, result); },
        WorkerTracker::TextHandler{});
}

bool PackageCleanupFlow::_renew_clients(const RunPtr& run) {
    // A run over many flows outlasts an access token: each flow starts with a fresh one, so
    // that no token runs out between a flow's deletions and its new version.
    SessionState& session = parts_.session;
    try {
        // The clients are connected with the system's stored client secret. All three are replaced
        // together, so the worker and the re-analysis use the fresh token.
        TenantClients clients = parts_.connector.connect(
            *run->system, parts_.system_manager.client_secret(run->system));
        session.oauth_client = std::move(clients.oauth_client);
        session.integration_package_client = std::move(clients.integration_package_client);
        session.artifact_client = std::move(clients.artifact_client);
        return true;
    } catch (const std::exception& failure) {
        // The reason goes to the step just added by _begin_next; setting stop_requested also
        // switches any progress line to the stopping text.
        run->steps.back().reason =
            QCoreApplication::translate("PackageCleanupFlow",
                                        "Anmeldung am Tenant fehlgeschlagen, die Bereinigung "
                                        "wurde hier angehalten: %1")
                .arg(QString::fromStdString(failure.what()));
        run->stop_requested = true;
        return false;
    }
}

void PackageCleanupFlow::_show_progress(const Run& run) {
    // Before the first step there is no name to show. The index is begun, the 1-based count of the
    // job in hand, so the second of five flows shows 2/5.
    const QString name = run.steps.empty() ? QString() : run.steps.back().name;
    parts_.window._set_loading(
        true, run.stop_requested ? package_cleanup_stopping_line(run.begun, run.jobs.size(), name)
                                 : package_cleanup_progress_line(run.begun, run.jobs.size(), name));
}

void PackageCleanupFlow::_on_left_untouched(const RunPtr& run, const CleanupResult& partial,
                                            const QString& reason) {
    if (run != run_) {
        return;
    }
    run->cleaning = false;
    // The worker's reason becomes this flow's step reason; the partial result is not stored in the
    // step.
    run->steps.back().reason = reason;
    // A flow saved as another version since its analysis is analysed afresh.
    if (partial.flow_changed && !parts_.tracker.is_stale(run->visit)) {
        _reanalyse(run);
        return;
    }
    _begin_next(run);
}

void PackageCleanupFlow::_on_cleaned(const RunPtr& run, const CleanupResult& result) {
    if (run != run_) {
        return;
    }
    run->cleaning = false;
    // The result is stored before the stale check, so the summary counts it even after the system
    // changed.
    run->steps.back().result = result;
    if (parts_.tracker.is_stale(run->visit)) {
        // Another system is current now: nothing of this one is marked or read again.
        _begin_next(run);
        return;
    }
    // The flow is marked as cleaned in the session, and the sidebar icons are redrawn from the
    // window's marks.
    parts_.session.cleaned_artifacts.insert(id_of(*run->jobs[run->begun - 1].artifact));
    parts_.sidebar.refresh_artifact_icons(parts_.window.marks());
    _reanalyse(run);
}

void PackageCleanupFlow::_reanalyse(const RunPtr& run) {
    // The flow is forgotten in the session before the package's flows are read again. reread_flow
    // then hands the flow's fresh record to _on_reread, and any error to _on_reanalysis_failed.
    const std::string flow_id = id_of(*run->jobs[run->begun - 1].artifact);
    parts_.session.forget_artifact(flow_id);
    analysis_.reread_flow(
        run->package, flow_id, WorkerTracker::Kind::package_run, run->visit,
        [this, run](const ArtifactList&, const IntegrationDesigntimeArtifactPtr& fresh) {
            _on_reread(run, fresh);
        },
        [this, run](const QString& error) { _on_reanalysis_failed(run, error); });
}

void PackageCleanupFlow::_on_reread(const RunPtr& run,
                                    const IntegrationDesigntimeArtifactPtr& fresh) {
    if (run != run_) {
        return;
    }
    // A flow missing from the re-read list is handled as a failed re-analysis, so the run goes on.
    if (!fresh) {
        _on_reanalysis_failed(
            run, QCoreApplication::translate("PackageCleanupFlow",
                                             "Das Artefakt wurde nicht mehr gefunden."));
        return;
    }
    SessionState& session = parts_.session;
    // The list the user sees keeps its order, filter and choice; only this flow's record is new.
    if (session.current_package && session.current_package->id == run->package->id) {
        parts_.sidebar.replace_artifact(fresh);
    }
    if (session.current_artifact && session.current_artifact->id == fresh->id) {
        session.current_artifact = fresh;
    }
    // The fresh record is analysed. The session's analysis ticket is taken as the analysis starts
    // and handed to hold_outcome together with the outcome.
    auto* worker = new AnalyzeArtifactThread(session.artifact_client, fresh);
    parts_.tracker.start(
        worker, WorkerTracker::Kind::package_run, run->visit,
        [this, run, ticket = session.take_analysis_ticket()](const AnalysisOutcomePtr& outcome) {
            _on_reanalysed(run, outcome, ticket);
        },
        [this, run](const QString& error) { _on_reanalysis_failed(run, error); });
}

void PackageCleanupFlow::_on_reanalysed(const RunPtr& run, const AnalysisOutcomePtr& outcome,
                                        std::uint64_t ticket) {
    if (run != run_) {
        return;
    }
    // The outcome is shown only if hold_outcome accepts it for this ticket.
    if (analysis_.hold_outcome(outcome, ticket)) {
        analysis_.show_outcome(outcome);
    }
    _begin_next(run);
}

void PackageCleanupFlow::_on_reanalysis_failed(const RunPtr& run, const QString& error) {
    if (run != run_) {
        return;
    }
    // A failed re-analysis is noted in the flow's step and does not stop the run.
    run->steps.back().reanalysis_error = error;
    _begin_next(run);
}

void PackageCleanupFlow::_finish(const RunPtr& run) {
    // run_ is cleared first, so late callbacks of this run are ignored and _update_button sees no
    // run. The lock is released for the run's own system even if another system is current.
    run_.reset();
    parts_.change_gate.end(run->system);
    WindowShell& window = parts_.window;
    window.show_stop_button(false);
    // Once the tracker has shut down, no button, status or box is shown.
    if (parts_.tracker.is_shut_down()) {
        return;
    }
    _update_button();
    const PackageCleanupSummary summary =
        package_cleanup_summary(run->steps, run->jobs.size() - run->begun);
    // After a change of system the status line and the busy bar tell of that system's work.
    if (parts_.tracker.is_stale(run->visit)) {
        // During a tenant change, that change keeps the busy bar, so it is left alone.
        if (!parts_.tracker.tenant_change_running()) {
            window._set_loading(false);
        }
    } else {
        window._set_loading(false, summary.status);
    }
    // Every run ends in exactly one box, whether it was stopped, dropped or completed.
    window.show_message(summary.title, summary.text, summary.kind);
}

}  // namespace tarnwick
