/*
 * Drives the history dialog and the restore of a flow to a clean-up's backup version, reading the
 * clean-up journal through journal_. _show_history reads the journal once, narrows it to the
 * current system with _system_runs, and lets the dialog ask _suggested_version for each card. A
 * restore chosen there goes to _restore, which reads the flow's current state, asks with the
 * versions it takes back, takes the change gate for the system and starts a RestoreArtifactThread
 * whose end is journalled. Both the normal end and the abort end the gate and report through
 * _on_restore_finished, which also drops what the session holds for the flow.
 * _notify_interrupted_runs warns once per interrupted clean-up.
 */
#include "ui/flows/restore_flow.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUuid>

#include <algorithm>

#include "core/url_user_info.h"
#include "storage/cleanup_journal.h"
#include "ui/dialogs/cleanup_version_dialog.h"
#include "ui/dialogs/history_dialog.h"
#include "ui/flows/analysis_flow.h"
#include "ui/flows/change_gate.h"
#include "ui/flows/window_shell.h"
#include "ui/flows/worker_journal.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/prompts/user_prompts.h"
#include "ui/session/session_state.h"
#include "ui/session/worker_tracker.h"
#include "ui/tenant_text.h"
#include "workers/restore_artifact_thread.h"

namespace tarnwick {

namespace {

QString shown_name(const JournalRun& run) {
    // When the journal has no flow name, the flow id is shown instead.
    return tenant_text(run.flow_name.empty() ? run.flow_id : run.flow_name);
}

}  // namespace

std::vector<JournalRun> RestoreFlow::_system_runs(std::vector<JournalRun> journal) const {
    const SystemPtr& system = parts_.session.current_system;
    std::vector<JournalRun> runs;
    if (!system) {
        return runs;
    }
    // User info is removed from the URL before comparing, and a run must match both the name and
    // the URL, so a same-named system on another URL gets none of these runs.
    const std::string base_url = without_user_info(system->base_url);
    for (JournalRun& run : journal) {
        if (run.system_name == system->name && run.base_url == base_url) {
            runs.push_back(std::move(run));
        }
    }
    // Reversing puts the newest run first, and the find_if below relies on that to pick the newest
    // interrupted run.
    std::reverse(runs.begin(), runs.end());
    // While a change of the system runs, here or in another process, its newest clean-up
    // without an outcome is that change, not an interrupted one.
    const auto newest_open = std::find_if(runs.begin(), runs.end(), [](const JournalRun& run) {
        return run.state == JournalRun::State::interrupted;
    });
    // Only the newest interrupted run is marked running, and only while the gate reports a change
    // on this system; older interrupted runs stay interrupted.
    if (newest_open != runs.end() && parts_.change_gate.running_anywhere(system)) {
        newest_open->running = true;
    }
    return runs;
}

QString RestoreFlow::_suggested_version(const JournalRun& cleanup,
                                        const std::vector<JournalRun>& journal) const {
    std::string base;
    // Every cached package is searched. Drafts and listings without a version are ignored, and if
    // the flow appears more than once, the last match wins.
    for (const auto& [package_id, artifacts] : parts_.session.artifacts_cache.entries()) {
        for (const IntegrationDesigntimeArtifactPtr& artifact : artifacts) {
            if (artifact->id == cleanup.flow_id && artifact->version && !artifact->is_draft()) {
                base = *artifact->version;
            }
        }
    }
    if (base.empty()) {
        // The newest version saved for the flow that the journal knows of.
        base = cleanup.backup_version;
        // The journal is read oldest first, so the last matching run holds the newest saved
        // version. If no run saved one, the backup version stays the base.
        for (const JournalRun& run : journal) {
            if (run.flow_id == cleanup.flow_id && run.system_name == cleanup.system_name &&
                run.new_version_created) {
                base = run.new_version;
            }
        }
    }
    return CleanupVersionDialog::_increment_version(QString::fromStdString(base));
}

QStringList RestoreFlow::_rolled_back_versions(const JournalRun& cleanup,
                                               const std::string& current) const {
    // The versions the journal saw saved for the flow since the clean-up, and the current one.
    std::vector<std::string> versions;
    // since_cleanup turns true at the clean-up's own run and stays true, so the clean-up's own
    // saved version is included. For example, if the clean-up saved 1.0.4, a later run saved 1.0.5
    // and 1.0.5 is current, the result is "1.0.4, 1.0.5".
    bool since_cleanup = false;
    // The journal is read afresh here rather than taken from the history dialog's copy.
    for (const JournalRun& run : read_journal(journal_->file())) {
        since_cleanup = since_cleanup || run.run_id == cleanup.run_id;
        if (since_cleanup && run.flow_id == cleanup.flow_id &&
            run.system_name == cleanup.system_name && run.new_version_created &&
            std::find(versions.begin(), versions.end(), run.new_version) == versions.end()) {
            versions.push_back(run.new_version);
        }
    }
    // The current version is added when the journal never recorded it, so the question always
    // names it among the versions taken back.
    if (std::find(versions.begin(), versions.end(), current) == versions.end()) {
        versions.push_back(current);
    }
    return tenant_texts(versions);
}

void RestoreFlow::_show_history() {
    const SystemPtr system = parts_.session.current_system;
    if (!system) {
        return;
    }
    // Read once for the whole dialog, its cards and their suggested versions.
    const std::vector<JournalRun> journal = read_journal(journal_->file());
    // The last argument is the gate's blocked reason while a change runs anywhere on the system,
    // and an empty string otherwise.
    HistoryDialog dialog(
        tenant_text(system->name), _system_runs(journal),
        [this, &journal](const JournalRun& run) { return _suggested_version(run, journal); },
        parts_.window.widget(),
        parts_.change_gate.running_anywhere(system) ? ChangeGate::blocked_reason() : QString());
    // A cancelled dialog or one closed without a choice changes nothing.
    if (!parts_.prompts.run_dialog(dialog) || !dialog.choice()) {
        return;
    }
    _restore(dialog.choice()->first, dialog.choice()->second);
}

void RestoreFlow::_restore(const JournalRun& cleanup, const QString& new_version) {
    SessionState& session = parts_.session;
    WindowShell& window = parts_.window;
    if (!session.artifact_client) {
        return;
    }
    // An empty version is refused before anything is read from the tenant.
    if (new_version.isEmpty()) {
        window.show_message(
            QCoreApplication::translate("RestoreFlow", "Fehler"),
            QCoreApplication::translate("RestoreFlow",
                                        "Bitte geben Sie die Versionsnummer an, unter der der "
                                        "wiederhergestellte Stand gespeichert wird."),
            MessageKind::error);
        return;
    }
    // Read before asking: the question names the state that the restore replaces.
    FlowState state;
    // If reading fails, the restore stops before the question, with nothing changed.
    try {
        state = session.artifact_client->read_flow_state(cleanup.flow_id);
    } catch (const std::exception& failure) {
        window.show_message(
            QCoreApplication::translate("RestoreFlow", "Fehler"),
            QCoreApplication::translate("RestoreFlow",
                                        "Der aktuelle Stand von „%1“ konnte nicht gelesen werden, "
                                        "es wurde nichts geändert: %2")
                .arg(shown_name(cleanup), QString::fromStdString(failure.what())),
            MessageKind::error);
        return;
    }
    // Without a saved version, the flow has unsaved changes that a restore would overwrite, so it
    // is refused.
    if (!state.saved_version) {
        window.show_message(
            QCoreApplication::translate("RestoreFlow", "Ungespeicherte Änderungen"),
            QCoreApplication::translate(
                "RestoreFlow",
                "Das Artefakt „%1“ hat Änderungen, die nicht als Version gespeichert "
                "sind; eine Wiederherstellung würde sie überschreiben. Es wurde nichts geändert. "
                "Bitte speichern Sie sie zuerst im SAP CPI als Version.")
                .arg(shown_name(cleanup)),
            MessageKind::warning);
        return;
    }
    const QString backup = tenant_text(cleanup.backup_version);
    const QStringList rolled_back = _rolled_back_versions(cleanup, *state.saved_version);
    // The count is passed as the plural number so a translation can pick the singular or plural
    // form for the versions taken back.
    const int rolled_back_count = static_cast<int>(rolled_back.size());
    if (!parts_.prompts.ask_yes_no(
            window.widget(), QCoreApplication::translate("RestoreFlow", "Wiederherstellen?"),
            QCoreApplication::translate(
                "RestoreFlow",
                "Soll das Artefakt „%1“ auf die Backup-Version %2 zurückgesetzt "
                "werden?\n\nEs steht jetzt auf Version %3; damit werden die Versionen %4 "
                "zurückgenommen. Der aktuelle Stand auf dem Tenant wird durch den Inhalt der "
                "Backup-Version ersetzt und als Version %5 gespeichert.",
                nullptr, rolled_back_count)
                .arg(shown_name(cleanup), backup, tenant_text(*state.saved_version),
                     rolled_back.join(QStringLiteral(", ")), new_version))) {
        return;
    }

    // If the gate cannot be taken for the system, the restore ends here, after the user has
    // already said yes.
    if (!parts_.change_gate.begin(session.current_system)) {
        return;
    }
    // The busy bar is set before the worker starts; _on_restore_finished clears it in every case.
    window._set_loading(true, QCoreApplication::translate("RestoreFlow", "Stelle wieder her..."));
    auto* worker =
        new RestoreArtifactThread(session.artifact_client, cleanup.flow_id, *state.saved_version,
                                  cleanup.backup_version, new_version.toStdString());
    RestoreJournalEntry context;
    // The restore gets its own run id for its journal line, and cleanup_run_id ties that line to
    // the clean-up it restores.
    context.run_id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    context.flow = {session.current_system->name, session.current_system->base_url,
                    cleanup.package_id, cleanup.flow_id, cleanup.flow_name};
    context.cleanup_run_id = cleanup.run_id;
    context.backup_version = cleanup.backup_version;
    context.new_version = new_version.toStdString();
    // Written as the worker ends, like a clean-up's lines.
    journal_worker_end(worker, &RestoreArtifactThread::finished, &RestoreArtifactThread::aborted,
                       [journal = journal_, context](const RestoreResult& result,
                                                     const std::optional<QString>& abort_error) {
                           // The captured context is copied on each call so it stays as it was
                           // captured. An abort error takes the place of the result's own error.
                           RestoreJournalEntry entry = context;
                           entry.content_restored = result.content_restored;
                           entry.new_version_created = result.new_version_created;
                           entry.error = abort_error ? std::optional(abort_error->toStdString())
                                                     : result.error;
                           journal->append_restore(entry);
                       });
    // One box per run: the reason of a stop, or the summary.
    parts_.tracker.deliver_also(
        worker, WorkerTracker::Kind::restore, session.visit, &RestoreArtifactThread::aborted,
        [this, cleanup, visit = session.visit, system = session.current_system](
            const RestoreResult& partial, const QString& reason) {
            parts_.change_gate.end(system);
            RestoreResult result = partial;
            // The abort's reason replaces the partial result's error, so the report names why the
            // restore stopped.
            result.error = reason.toStdString();
            _on_restore_finished(cleanup, result, !parts_.tracker.is_stale(visit));
        });
    parts_.tracker.start(
        worker, WorkerTracker::Kind::restore, session.visit,
        [this, cleanup, visit = session.visit,
         system = session.current_system](const RestoreResult& result) {
            parts_.change_gate.end(system);
            _on_restore_finished(cleanup, result, !parts_.tracker.is_stale(visit));
        },
        WorkerTracker::TextHandler{}, [&window](const QString& text) { window.set_status(text); });
}

void RestoreFlow::_on_restore_finished(const JournalRun& cleanup, const RestoreResult& result,
                                       bool same_system) {
    WindowShell& window = parts_.window;
    SessionState& session = parts_.session;
    window._set_loading(false);
    // The order of the checks matters. A created version counts as success, and an unknown outcome
    // is checked before content_restored, so an uncertain end is never reported as a failed save.
    if (result.new_version_created) {
        window.show_message(
            QCoreApplication::translate("RestoreFlow", "Wiederherstellung erfolgreich"),
            QStringList{QCoreApplication::translate(
                            "RestoreFlow", "„%1“ aus Backup-Version '%2' wiederhergestellt")
                            .arg(shown_name(cleanup), tenant_text(result.backup_version)),
                        QCoreApplication::translate("RestoreFlow", "Neue Version '%1' erstellt")
                            .arg(tenant_text(result.new_version))}
                .join(QLatin1Char('\n')),
            MessageKind::success);
    } else if (result.outcome_unknown) {
        window.show_message(QCoreApplication::translate("RestoreFlow", "Ergebnis unbekannt"),
                            tenant_text(result.error), MessageKind::warning);
    } else if (result.content_restored) {
        window.show_message(
            QCoreApplication::translate("RestoreFlow", "Neue Version nicht gespeichert"),
            tenant_text(result.error), MessageKind::error);
    } else {
        window.show_message(
            QCoreApplication::translate("RestoreFlow", "Wiederherstellung nicht durchgeführt"),
            tenant_text(result.error), MessageKind::warning);
        // Nothing changed on the tenant: what is held for the flow still holds.
        return;
    }
    // When another system is now current, the session holds that system's state and nothing here
    // applies to it.
    if (!same_system) {
        return;
    }
    // What is held for the flow shows its state before the restore.
    if (session.current_artifact && session.current_artifact->id == cleanup.flow_id) {
        analysis_._reanalyze_artifact();
        return;
    }
    session.analyzed_artifacts.erase(cleanup.flow_id);
    session.cleaned_artifacts.erase(cleanup.flow_id);
    session.no_action_artifacts.erase(cleanup.flow_id);
    parts_.sidebar.refresh_artifact_icons(window.marks());
}

void RestoreFlow::_notify_interrupted_runs() {
    // Each interrupted clean-up is told once: after its box, an interruption_noted line is
    // appended, and later reads skip the run. Runs whose system has a change going on are skipped,
    // since that change may be the run itself.
    for (const JournalRun& run : read_journal(journal_->file())) {
        if (run.kind != JournalRun::Kind::cleanup || run.state != JournalRun::State::interrupted ||
            run.interruption_noted ||
            parts_.change_gate.running_anywhere(run.system_name, run.base_url)) {
            continue;
        }
        parts_.window.show_message(
            QCoreApplication::translate("RestoreFlow", "Bereinigung unterbrochen"),
            QCoreApplication::translate(
                "RestoreFlow",
                "Die Bereinigung von „%1“ (System %2) wurde unterbrochen. Ihre "
                "Backup-Version ist %3; sie kann im Verlauf wiederhergestellt werden.")
                .arg(shown_name(run), tenant_text(run.system_name),
                     tenant_text(run.backup_version)),
            MessageKind::warning);
        journal_->append_interruption_noted(run.run_id);
    }
}

}  // namespace tarnwick
