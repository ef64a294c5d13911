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
#include "ui/main_window.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/prompts/user_prompts.h"
#include "ui/session/session_state.h"
#include "ui/session/worker_tracker.h"
#include "ui/tenant_text.h"
#include "workers/restore_artifact_thread.h"

namespace tarnwick {

namespace {

QString shown_name(const JournalRun& run) {
    return tenant_text(run.flow_name.empty() ? run.flow_id : run.flow_name);
}

}  // namespace

std::vector<JournalRun> RestoreFlow::_system_runs() const {
    const SystemPtr& system = parts_.session.current_system;
    std::vector<JournalRun> runs;
    if (!system) {
        return runs;
    }
    const std::string base_url = without_user_info(system->base_url);
    for (JournalRun& run : read_journal(journal_->file())) {
        if (run.system_name == system->name && run.base_url == base_url) {
            runs.push_back(std::move(run));
        }
    }
    std::reverse(runs.begin(), runs.end());
    return runs;
}

QString RestoreFlow::_suggested_version(const JournalRun& cleanup) const {
    std::string base;
    for (const auto& [package_id, artifacts] : parts_.session.artifacts_cache.entries()) {
        for (const IntegrationDesigntimeArtifactPtr& artifact : artifacts) {
            if (artifact->id == cleanup.flow_id && artifact->version &&
                *artifact->version != "Active") {
                base = *artifact->version;
            }
        }
    }
    if (base.empty()) {
        // The newest version saved for the flow that the journal knows of.
        base = cleanup.backup_version;
        for (const JournalRun& run : read_journal(journal_->file())) {
            if (run.flow_id == cleanup.flow_id && run.system_name == cleanup.system_name &&
                run.new_version_created) {
                base = run.new_version;
            }
        }
    }
    return CleanupVersionDialog::_increment_version(QString::fromStdString(base));
}

void RestoreFlow::_show_history() {
    const SystemPtr system = parts_.session.current_system;
    if (!system) {
        return;
    }
    HistoryDialog dialog(
        tenant_text(system->name), _system_runs(),
        [this](const JournalRun& run) { return _suggested_version(run); }, &parts_.window);
    if (!parts_.prompts.run_dialog(dialog) || !dialog.choice()) {
        return;
    }
    _restore(dialog.choice()->first, dialog.choice()->second);
}

void RestoreFlow::_restore(const JournalRun& cleanup, const QString& new_version) {
    SessionState& session = parts_.session;
    MainWindow& window = parts_.window;
    if (!session.artifact_client) {
        return;
    }
    if (new_version.isEmpty()) {
        window._show_toast(
            QStringLiteral("Fehler"),
            QCoreApplication::translate("RestoreFlow",
                                        "Bitte geben Sie die Versionsnummer an, unter der der "
                                        "wiederhergestellte Stand gespeichert wird."),
            QStringLiteral("error"));
        return;
    }
    const QString backup = tenant_text(cleanup.backup_version);
    if (!parts_.prompts.ask_yes_no(
            &window, QCoreApplication::translate("RestoreFlow", "Wiederherstellen?"),
            QCoreApplication::translate(
                "RestoreFlow",
                "Soll der Integrationsfluss „%1“ auf die Backup-Version %2 zurückgesetzt "
                "werden?\n\nDer aktuelle Stand auf dem Tenant wird durch den Inhalt der "
                "Backup-Version ersetzt und als Version %3 gespeichert.")
                .arg(shown_name(cleanup), backup, new_version))) {
        return;
    }

    window._set_loading(true, QCoreApplication::translate("RestoreFlow", "Stelle wieder her..."));
    const std::string flow_name = cleanup.flow_name.empty() ? cleanup.flow_id : cleanup.flow_name;
    auto* worker = new RestoreArtifactThread(session.artifact_client, cleanup.flow_id, flow_name,
                                             cleanup.backup_version, new_version.toStdString());
    RestoreJournalEntry context;
    context.run_id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    context.flow = {session.current_system->name, session.current_system->base_url,
                    cleanup.package_id, cleanup.flow_id, cleanup.flow_name};
    context.cleanup_run_id = cleanup.run_id;
    context.backup_version = cleanup.backup_version;
    context.new_version = new_version.toStdString();
    // Written on the worker's thread as it ends, like a clean-up's lines.
    const auto record = [journal = journal_, context](const RestoreResult& result) {
        RestoreJournalEntry entry = context;
        entry.content_restored = result.content_restored;
        entry.new_version_created = result.new_version_created;
        entry.error = result.error;
        journal->append_restore(entry);
    };
    QObject::connect(worker, &RestoreArtifactThread::finished, worker, record,
                     Qt::DirectConnection);
    QObject::connect(
        worker, &RestoreArtifactThread::aborted, worker,
        [record](const RestoreResult& partial, const QString& message) {
            RestoreResult result = partial;
            result.error = message.toStdString();
            record(result);
        },
        Qt::DirectConnection);
    parts_.tracker.start(
        worker, WorkerTracker::Kind::restore, session.visit,
        [this, cleanup, visit = session.visit](const RestoreResult& result) {
            _on_restore_finished(cleanup, result, !parts_.tracker.is_stale(visit));
        },
        [&window](const QString& text) { window._on_error(text); },
        [&window](const QString& text) { window.set_status(text); });
}

void RestoreFlow::_on_restore_finished(const JournalRun& cleanup, const RestoreResult& result,
                                       bool same_system) {
    MainWindow& window = parts_.window;
    SessionState& session = parts_.session;
    window._set_loading(false);
    if (result.new_version_created) {
        window._show_toast(
            QCoreApplication::translate("RestoreFlow", "Wiederherstellung erfolgreich"),
            QStringList{QCoreApplication::translate(
                            "RestoreFlow", "„%1“ aus Backup-Version '%2' wiederhergestellt")
                            .arg(shown_name(cleanup), tenant_text(result.backup_version)),
                        QCoreApplication::translate("RestoreFlow", "Neue Version '%1' erstellt")
                            .arg(tenant_text(result.new_version))}
                .join(QLatin1Char('\n')),
            QStringLiteral("success"));
    }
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
    for (const JournalRun& run : read_journal(journal_->file())) {
        if (run.kind != JournalRun::Kind::cleanup || run.state != JournalRun::State::interrupted ||
            run.interruption_noted) {
            continue;
        }
        parts_.window._show_toast(
            QCoreApplication::translate("RestoreFlow", "Bereinigung unterbrochen"),
            QCoreApplication::translate(
                "RestoreFlow",
                "Die Bereinigung von „%1“ (System %2) wurde unterbrochen. Ihre "
                "Backup-Version ist %3; sie kann im Verlauf wiederhergestellt werden.")
                .arg(shown_name(run), tenant_text(run.system_name),
                     tenant_text(run.backup_version)),
            QStringLiteral("warning"));
        journal_->append_interruption_noted(run.run_id);
    }
}

}  // namespace tarnwick
