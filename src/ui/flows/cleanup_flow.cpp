#include "ui/flows/cleanup_flow.h"

#include <QCoreApplication>
#include <QStringList>

#include "ui/dialogs/cleanup_version_dialog.h"
#include "ui/flows/analysis_flow.h"
#include "ui/flows/cleanup_worker.h"
#include "ui/main_window.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/prompts/user_prompts.h"
#include "ui/session/session_state.h"
#include "ui/session/worker_tracker.h"
#include "ui/tenant_text.h"

namespace tarnwick {

namespace {

QString names_text(const std::vector<std::string>& names) {
    QStringList shown;
    for (const std::string& name : names) {
        shown << tenant_text(name);
    }
    return shown.join(QStringLiteral(", "));
}

// The lines that name what the clean-up left alone and why.
QStringList skipped_lines(const CleanupResult& result) {
    QStringList lines;
    if (!result.skipped_in_use.empty()) {
        lines << QCoreApplication::translate("CleanupFlow",
                                             "Nicht gelöscht, da inzwischen "
                                             "verwendet: %1")
                     .arg(names_text(result.skipped_in_use));
    }
    if (!result.skipped_missing.empty()) {
        lines << QCoreApplication::translate("CleanupFlow",
                                             "Nicht gelöscht, da nicht mehr vorhanden: %1")
                     .arg(names_text(result.skipped_missing));
    }
    return lines;
}

}  // namespace

void CleanupFlow::_clean_artifact() {
    SessionState& session = parts_.session;
    MainWindow& window = parts_.window;
    const IntegrationDesigntimeArtifactPtr artifact = session.current_artifact;
    if (!artifact) {
        return;
    }
    const auto held = session.analyzed_artifacts.find(artifact->id.value_or(std::string()));
    if (held == session.analyzed_artifacts.end()) {
        window._show_toast(QCoreApplication::translate("CleanupFlow", "Fehler"),
                           QCoreApplication::translate(
                               "CleanupFlow", "Bitte analysieren Sie das Artefakt zuerst."),
                           QStringLiteral("error"));
        return;
    }
    const AnalysisOutcomePtr outcome = held->second;
    const std::set<std::string>& unused = outcome->references.unused_resources;
    if (unused.empty()) {
        window._show_toast(
            QCoreApplication::translate("CleanupFlow", "Info"),
            QCoreApplication::translate("CleanupFlow", "Keine ungenutzten Ressourcen vorhanden."),
            QStringLiteral("info"));
        return;
    }
    if (artifact->version == "Active") {
        window._show_toast(
            QCoreApplication::translate("CleanupFlow", "Draft-Version erkannt"),
            QCoreApplication::translate("CleanupFlow",
                                        "Das Artefakt ist im Draft-Status. Bitte speichern Sie "
                                        "es zuerst im SAP CPI als Version, bevor Sie die "
                                        "Bereinigung durchführen."),
            QStringLiteral("warning"));
        return;
    }
    QStringList names_to_delete;
    for (const std::string& name : unused) {
        names_to_delete << tenant_text(name);
    }
    CleanupVersionDialog dialog(tenant_text(artifact->name), tenant_text(artifact->version),
                                names_to_delete, &window);
    if (!parts_.prompts.run_dialog(dialog)) {
        return;
    }
    const VersionConfig versions = dialog.get_values();
    if (versions.backup_version.empty() || versions.new_version.empty()) {
        window._show_toast(
            QCoreApplication::translate("CleanupFlow", "Fehler"),
            QCoreApplication::translate("CleanupFlow", "Bitte geben Sie beide Versionsnummern an."),
            QStringLiteral("error"));
        return;
    }
    if (!fetch_cleanup_token(window, *session.artifact_client)) {
        return;
    }
    window._set_loading(true, QCoreApplication::translate("CleanupFlow", "Bereinige..."));
    auto* worker = new_cleanup_worker(session, journal_, artifact, *outcome, versions);
    session.clean_thread = worker;
    parts_.tracker.start(
        worker, WorkerTracker::Kind::cleanup, session.visit,
        [this, artifact, visit = session.visit](const CleanupResult& result) {
            _on_cleaning_finished(artifact, result, !parts_.tracker.is_stale(visit));
        },
        [&window](const QString& text) { window._on_error(text); },
        [&window](const QString& text) { window.set_status(text); });
}

void CleanupFlow::_on_cleaning_finished(const IntegrationDesigntimeArtifactPtr& artifact,
                                        const CleanupResult& result, bool same_system) {
    MainWindow& window = parts_.window;
    if (same_system) {
        parts_.session.cleaned_artifacts.insert(artifact->id.value_or(std::string()));
    }
    parts_.sidebar.refresh_artifact_icons(window.marks());
    window._set_loading(false);

    QStringList lines;
    if (result.backup_created) {
        lines << QCoreApplication::translate("CleanupFlow", "Backup-Version '%1' erstellt")
                     .arg(tenant_text(result.backup_version));
    }
    if (result.deleted_count > 0) {
        lines << QCoreApplication::translate("CleanupFlow", "%n Ressource(n) gelöscht", nullptr,
                                             result.deleted_count);
    }
    if (result.new_version_created) {
        lines << QCoreApplication::translate("CleanupFlow", "Neue Version '%1' erstellt")
                     .arg(tenant_text(result.new_version));
    }
    lines << skipped_lines(result);
    if (result.recheck_error) {
        // The backup exists, but nothing was deleted: no success to report.
        lines << QCoreApplication::translate(
            "CleanupFlow",
            "Es wurde nichts gelöscht und keine neue Version erstellt, da die erneute Prüfung der "
            "Ressourcen fehlgeschlagen ist.");
        window._show_toast(
            QCoreApplication::translate("CleanupFlow", "Bereinigung nicht durchgeführt"),
            lines.join(QLatin1Char('\n')), QStringLiteral("warning"));
    } else if (lines.isEmpty()) {
        window._show_toast(
            QCoreApplication::translate("CleanupFlow", "Bereinigung abgeschlossen"),
            QCoreApplication::translate("CleanupFlow", "Es wurden keine Änderungen vorgenommen."),
            QStringLiteral("info"));
    } else {
        window._show_toast(QCoreApplication::translate("CleanupFlow", "Bereinigung erfolgreich"),
                           lines.join(QLatin1Char('\n')), QStringLiteral("success"));
    }
    analysis_._reanalyze_artifact();
}

}  // namespace tarnwick
