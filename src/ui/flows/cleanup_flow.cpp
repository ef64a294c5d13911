#include "ui/flows/cleanup_flow.h"

#include <QStringList>

#include <exception>
#include <map>

#include "ui/dialogs/cleanup_version_dialog.h"
#include "ui/flows/analysis_flow.h"
#include "ui/main_window.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/prompts/user_prompts.h"
#include "ui/session/session_state.h"
#include "ui/session/worker_tracker.h"

namespace tarnwick {

namespace {

// The type the tenant listed for each resource, so that every deletion names it.
std::map<std::string, std::string> listed_types(const std::vector<Resource>& resources) {
    std::map<std::string, std::string> types;
    for (const Resource& resource : resources) {
        if (resource.resource_type) {
            types.emplace(resource.name, *resource.resource_type);
        }
    }
    return types;
}

QString text_of(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string()));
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
        window._show_toast(QStringLiteral("Fehler"),
                           QStringLiteral("Bitte analysieren Sie das Artefakt zuerst."),
                           QStringLiteral("error"));
        return;
    }
    const AnalysisOutcomePtr outcome = held->second;
    const std::set<std::string>& unused = outcome->references.unused_resources;
    if (unused.empty()) {
        window._show_toast(QStringLiteral("Info"),
                           QStringLiteral("Keine ungenutzten Ressourcen vorhanden."),
                           QStringLiteral("info"));
        return;
    }
    if (artifact->version == "Active") {
        window._show_toast(QStringLiteral("Draft-Version erkannt"),
                           QStringLiteral("Das Artefakt ist im Draft-Status. Bitte speichern Sie "
                                          "es zuerst im SAP CPI als Version, bevor Sie die "
                                          "Bereinigung durchführen."),
                           QStringLiteral("warning"));
        return;
    }
    CleanupVersionDialog dialog(text_of(artifact->name), text_of(artifact->version),
                                static_cast<int>(unused.size()), &window);
    if (!parts_.prompts.run_dialog(dialog)) {
        return;
    }
    const VersionConfig versions = dialog.get_values();
    if (versions.backup_version.empty() || versions.new_version.empty()) {
        window._show_toast(QStringLiteral("Fehler"),
                           QStringLiteral("Bitte geben Sie beide Versionsnummern an."),
                           QStringLiteral("error"));
        return;
    }
    try {
        session.artifact_client->_fetch_csrf_token();
    } catch (const std::exception& failure) {
        window._show_toast(QStringLiteral("CSRF Fehler"), QString::fromStdString(failure.what()),
                           QStringLiteral("error"));
        return;
    }
    window._set_loading(true, QStringLiteral("Bereinige..."));
    auto* worker = new CleanArtifactThread(session.artifact_client, artifact, unused, versions,
                                           listed_types(outcome->resources));
    session.clean_thread = worker;
    parts_.tracker.start(
        worker, WorkerTracker::Kind::cleanup, session.current_system,
        [this, artifact, system = session.current_system](const CleanupResult& result) {
            _on_cleaning_finished(artifact, result, !parts_.tracker.is_stale(system));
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
        lines << QStringLiteral("Backup-Version '%1' erstellt").arg(text_of(result.backup_version));
    }
    if (result.deleted_count > 0) {
        lines << QStringLiteral("%1 Ressource(n) gelöscht").arg(result.deleted_count);
    }
    if (result.new_version_created) {
        lines << QStringLiteral("Neue Version '%1' erstellt").arg(text_of(result.new_version));
    }
    if (lines.isEmpty()) {
        window._show_toast(QStringLiteral("Bereinigung abgeschlossen"),
                           QStringLiteral("Es wurden keine Änderungen vorgenommen."),
                           QStringLiteral("info"));
    } else {
        window._show_toast(QStringLiteral("Bereinigung erfolgreich"), lines.join(QLatin1Char('\n')),
                           QStringLiteral("success"));
    }
    analysis_._reanalyze_artifact();
}

}  // namespace tarnwick
