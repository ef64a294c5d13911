/*
 * Cleans the session's current flow on the tenant and reports the run. `_clean_artifact` checks
 * that a held analysis exists, that it lists unused resources and that the flow is not a draft. It
 * then asks for the backup and new version numbers, fetches a CSRF token, takes the change gate
 * and starts a `CleanArtifactThread` through the tracker. The worker either aborts, handled by
 * `_on_cleaning_stopped`, or finishes, handled by `_on_cleaning_finished`; each callback first
 * gives the gate back. `cleanup_summary_lines` turns the result into the text of the final box.
 */
#include "ui/flows/cleanup_flow.h"

#include <QCoreApplication>
#include <QStringList>

#include "records/record_id.h"
#include "ui/dialogs/cleanup_version_dialog.h"
#include "ui/flows/analysis_flow.h"
#include "ui/flows/change_gate.h"
#include "ui/flows/cleanup_outcome.h"
#include "ui/flows/cleanup_worker.h"
#include "ui/flows/window_shell.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/prompts/user_prompts.h"
#include "ui/session/session_state.h"
#include "ui/session/worker_tracker.h"
#include "ui/tenant_text.h"
#include "workers/clean_artifact_thread.h"

namespace tarnwick {

namespace {

// The lines that name what the clean-up left alone and why.
QStringList skipped_lines(const CleanupResult& result) {
    QStringList lines;
    // Each non-empty skip list yields one line naming all its resources; with both lists empty no
    // line is added.
    if (!result.skipped_in_use.empty()) {
        lines << QCoreApplication::translate("CleanupFlow",
                                             "Nicht gelöscht, da inzwischen "
                                             "verwendet: %1")
                     .arg(tenant_text_list(result.skipped_in_use));
    }
    if (!result.skipped_missing.empty()) {
        lines << QCoreApplication::translate("CleanupFlow",
                                             "Nicht gelöscht, da nicht mehr vorhanden: %1")
                     .arg(tenant_text_list(result.skipped_missing));
    }
    return lines;
}

}  // namespace

// Lines come in a fixed order: backup, deletion count, new version, skips, per-resource failures,
// unknown deletions, then the run-level errors. A result with none of these set yields no lines,
// which `_on_cleaning_finished` replaces with a no-change text.
QStringList cleanup_summary_lines(const CleanupResult& result) {
    QStringList lines;
    if (result.backup_created) {
        lines << QCoreApplication::translate("CleanupFlow", "Backup-Version '%1' erstellt")
                     .arg(tenant_text(result.backup_version));
    }
    if (result.deleted_count > 0) {
        // `deleted_count` fills `%n`, so a translation can choose singular or plural; with 3, the
        // source text reads "3 Ressource(n) gelöscht".
        lines << QCoreApplication::translate("CleanupFlow", "%n Ressource(n) gelöscht", nullptr,
                                             result.deleted_count);
    }
    if (result.new_version_created) {
        lines << QCoreApplication::translate("CleanupFlow", "Neue Version '%1' erstellt")
                     .arg(tenant_text(result.new_version));
    }
    lines << skipped_lines(result);
    for (const auto& failed : result.failed) {
        lines << QCoreApplication::translate("CleanupFlow", "Fehler bei %1: %2")
                     .arg(tenant_text(failed.name), tenant_text(failed.error));
    }
    for (const auto& open : result.unknown) {
        lines << QCoreApplication::translate(
                     "CleanupFlow",
                     "Unbekannt, ob %1 gelöscht wurde (%2): bitte prüfen Sie das "
                     "Artefakt im SAP CPI")
                     .arg(tenant_text(open.name), tenant_text(open.error));
    }
    if (result.recheck_error) {
        lines << QCoreApplication::translate(
                     "CleanupFlow",
                     "Es wurde nichts gelöscht und keine neue Version erstellt, da die erneute "
                     "Prüfung der Ressourcen fehlgeschlagen ist: %1")
                     .arg(tenant_text(result.recheck_error));
    }
    if (result.journal_error) {
        lines << QCoreApplication::translate(
                     "CleanupFlow",
                     "Es wurde nichts gelöscht, da das Protokoll der Bereinigung nicht "
                     "geschrieben werden konnte: %1")
                     .arg(tenant_text(result.journal_error));
    }
    if (result.new_version_error) {
        // `new_version_unknown` chooses between asking the user to check whether the version was
        // saved and asking them to save it themselves. Both texts take the same error.
        lines << (result.new_version_unknown
                      ? QCoreApplication::translate(
                            "CleanupFlow",
                            "Unbekannt, ob die neue Version gespeichert wurde (%1): bitte prüfen "
                            "Sie das Artefakt im SAP CPI")
                      : QCoreApplication::translate(
                            "CleanupFlow",
                            "Die neue Version wurde nicht gespeichert (%1): bitte speichern Sie "
                            "das Artefakt im SAP CPI als Version"))
                     .arg(tenant_text(result.new_version_error));
    }
    return lines;
}

void CleanupFlow::_clean_artifact() {
    SessionState& session = parts_.session;
    WindowShell& window = parts_.window;
    // The pointer is held here and captured by value in the finish callback, so that callback
    // works on the flow that was current when the run started.
    const IntegrationDesigntimeArtifactPtr artifact = session.current_artifact;
    if (!artifact) {
        return;
    }
    // An analysis held under the flow's id is required, since it supplies the unused resources to
    // delete.
    const auto held = session.analyzed_artifacts.find(id_of(*artifact));
    if (held == session.analyzed_artifacts.end()) {
        window.show_message(QCoreApplication::translate("CleanupFlow", "Fehler"),
                            QCoreApplication::translate(
                                "CleanupFlow", "Bitte analysieren Sie das Artefakt zuerst."),
                            MessageKind::error);
        return;
    }
    const AnalysisOutcomePtr outcome = held->second;
    const std::set<std::string>& unused = outcome->references.unused_resources;
    if (unused.empty()) {
        window.show_message(
            QCoreApplication::translate("CleanupFlow", "Info"),
            QCoreApplication::translate("CleanupFlow", "Keine ungenutzten Ressourcen vorhanden."),
            MessageKind::info);
        return;
    }
    // Drafts are refused before the dialog opens, so the user first saves a version in the tenant.
    if (artifact->is_draft()) {
        window.show_message(
            QCoreApplication::translate("CleanupFlow", "Draft-Version erkannt"),
            QCoreApplication::translate("CleanupFlow",
                                        "Das Artefakt ist im Draft-Status. Bitte speichern Sie "
                                        "es zuerst im SAP CPI als Version, bevor Sie die "
                                        "Bereinigung durchführen."),
            MessageKind::warning);
        return;
    }
    CleanupVersionDialog dialog(tenant_text(artifact->name), tenant_text(artifact->version),
                                tenant_texts(unused), window.widget());
    if (!parts_.prompts.run_dialog(dialog)) {
        return;
    }
    const VersionConfig versions = dialog.get_values();
    // Both numbers go to the worker in `versions`: one names the backup, the other the new
    // version.
    if (versions.backup_version.empty() || versions.new_version.empty()) {
        window.show_message(
            QCoreApplication::translate("CleanupFlow", "Fehler"),
            QCoreApplication::translate("CleanupFlow", "Bitte geben Sie beide Versionsnummern an."),
            MessageKind::error);
        return;
    }
    // The token is fetched before the gate is taken, so a token failure leaves no lock to give
    // back. Once `begin` succeeds, each of the two callbacks below calls `end`.
    if (!fetch_cleanup_token(window, *session.artifact_client) ||
        !parts_.change_gate.begin(session.current_system)) {
        return;
    }
    window._set_loading(true, QCoreApplication::translate("CleanupFlow", "Bereinige..."));
    auto* worker = new_cleanup_worker(session, journal_, artifact, *outcome, versions);
    session.clean_thread = worker;
    // The run's failures are told in its one summary box, not a box each.
    parts_.tracker.deliver_also(
        worker, WorkerTracker::Kind::cleanup, session.visit, &CleanArtifactThread::aborted,
        [this, visit = session.visit, system = session.current_system](const CleanupResult& partial,
                                                                       const QString& reason) {
            // `end` runs whatever the visit, so the lock is given back even after the user moved
            // to another system. `is_stale` only decides `same_system`.
            parts_.change_gate.end(system);
            _on_cleaning_stopped(partial, reason, !parts_.tracker.is_stale(visit));
        });
    // The status texts the worker sends go to the window's status line.
    parts_.tracker.start(
        worker, WorkerTracker::Kind::cleanup, session.visit,
        [this, artifact, visit = session.visit,
         system = session.current_system](const CleanupResult& result) {
            parts_.change_gate.end(system);
            _on_cleaning_finished(artifact, result, !parts_.tracker.is_stale(visit));
        },
        WorkerTracker::TextHandler{}, [&window](const QString& text) { window.set_status(text); });
}

void CleanupFlow::_on_cleaning_stopped(const CleanupResult& partial, const QString& reason,
                                       bool same_system) {
    WindowShell& window = parts_.window;
    // Loading ends before the reason box is shown.
    window._set_loading(false);
    window.show_message(
        QCoreApplication::translate("CleanupFlow", "Bereinigung nicht durchgeführt"), reason,
        MessageKind::warning);
    // The flow is analysed again only when it changed on the tenant and the visit is still
    // current, since `_reanalyze_artifact` works on the session's current flow.
    if (partial.flow_changed && same_system) {
        analysis_._reanalyze_artifact();
    }
}

void CleanupFlow::_on_cleaning_finished(const IntegrationDesigntimeArtifactPtr& artifact,
                                        const CleanupResult& result, bool same_system) {
    WindowShell& window = parts_.window;
    if (same_system) {
        parts_.session.cleaned_artifacts.insert(id_of(*artifact));
    }
    parts_.sidebar.refresh_artifact_icons(window.marks());
    window._set_loading(false);

    // The outcome picks the box's title and kind. For example, deletions with no saved new version
    // give an error box titled "Neue Version nicht gespeichert".
    const CleanupOutcome outcome = cleanup_outcome(result);
    const QStringList lines = cleanup_summary_lines(result);
    window.show_message(
        cleanup_outcome_title(outcome),
        lines.isEmpty()
            ? QCoreApplication::translate("CleanupFlow", "Es wurden keine Änderungen vorgenommen.")
            : lines.join(QLatin1Char('\n')),
        cleanup_outcome_kind(outcome));
    // Unlike the stopped path, this re-analysis runs whatever `same_system` says.
    analysis_._reanalyze_artifact();
}

}  // namespace tarnwick
