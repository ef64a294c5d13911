#include "ui/flows/cleanup_flow.h"

#include <QStringList>

#include <exception>
#include <map>

#include "storage/cleanup_journal.h"
#include "ui/dialogs/cleanup_version_dialog.h"
#include "ui/flows/analysis_flow.h"
#include "ui/main_window.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/prompts/user_prompts.h"
#include "ui/session/session_state.h"
#include "ui/session/worker_tracker.h"
#include "ui/tenant_text.h"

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

// The journal line's fields known before the clean-up starts.
CleanupJournalEntry journal_context(const SessionState& session,
                                    const IntegrationDesigntimeArtifact& artifact,
                                    const AnalysisOutcome& outcome, const VersionConfig& versions) {
    CleanupJournalEntry entry;
    if (session.current_system) {
        entry.system_name = session.current_system->name;
        entry.base_url = session.current_system->base_url;
    }
    entry.package_id = artifact.package_id.value_or(
        session.current_package ? session.current_package->id.value_or(std::string())
                                : std::string());
    entry.flow_id = artifact.id.value_or(std::string());
    entry.flow_name = artifact.name.value_or(std::string());
    entry.analysed_version = outcome.artifact->version.value_or(std::string());
    entry.backup_version = versions.backup_version;
    entry.new_version = versions.new_version;
    return entry;
}

CleanupJournalEntry journal_entry(CleanupJournalEntry entry, const CleanupResult& result,
                                  const std::optional<QString>& abort_error) {
    entry.completed = !abort_error;
    if (abort_error) {
        entry.abort_error = abort_error->toStdString();
    }
    entry.backup_created = result.backup_created;
    entry.new_version_created = result.new_version_created;
    for (const auto& deleted : result.deleted) {
        entry.deleted.push_back({deleted.name, deleted.type});
    }
    for (const auto& failed : result.failed) {
        entry.failed.push_back({failed.name, failed.error});
    }
    entry.skipped_in_use = result.skipped_in_use;
    entry.skipped_missing = result.skipped_missing;
    return entry;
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
    CleanupVersionDialog dialog(tenant_text(artifact->name), tenant_text(artifact->version),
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
    // Every attempt is journalled, also one that ends early, and before any box waits for the
    // user.
    const CleanupJournalEntry context = journal_context(session, *artifact, *outcome, versions);
    const CleanupJournal* journal = &journal_;
    QObject::connect(worker, &CleanArtifactThread::aborted, &window,
                     [journal, context](const CleanupResult& partial, const QString& message) {
                         journal->append(journal_entry(context, partial, message));
                     });
    parts_.tracker.start(
        worker, WorkerTracker::Kind::cleanup, session.visit,
        [this, artifact, context, visit = session.visit](const CleanupResult& result) {
            journal_.append(journal_entry(context, result, std::nullopt));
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
        lines << QStringLiteral("Backup-Version '%1' erstellt")
                     .arg(tenant_text(result.backup_version));
    }
    if (result.deleted_count > 0) {
        lines << QStringLiteral("%1 Ressource(n) gelöscht").arg(result.deleted_count);
    }
    if (result.new_version_created) {
        lines << QStringLiteral("Neue Version '%1' erstellt").arg(tenant_text(result.new_version));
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
