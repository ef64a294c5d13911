#include "ui/flows/cleanup_flow.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUuid>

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
    entry.run_id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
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

CleanupJournalStart journal_start(const CleanupJournalEntry& context, const QStringList& planned) {
    CleanupJournalStart start;
    start.run_id = context.run_id;
    start.flow = {context.system_name, context.base_url, context.package_id, context.flow_id,
                  context.flow_name};
    start.backup_version = context.backup_version;
    start.new_version = context.new_version;
    for (const QString& name : planned) {
        start.planned.push_back(name.toStdString());
    }
    return start;
}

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
    try {
        session.artifact_client->_fetch_csrf_token();
    } catch (const std::exception& failure) {
        window._show_toast(QCoreApplication::translate("CleanupFlow", "CSRF Fehler"),
                           QString::fromStdString(failure.what()), QStringLiteral("error"));
        return;
    }
    window._set_loading(true, QCoreApplication::translate("CleanupFlow", "Bereinige..."));
    auto* worker = new CleanArtifactThread(session.artifact_client, artifact, unused, versions,
                                           listed_types(outcome->resources));
    session.clean_thread = worker;
    // Every attempt is journalled, also one that ends early: on the worker's thread, before it
    // goes on, so that neither a closed window nor a box waiting for the user holds a line back.
    const CleanupJournalEntry context = journal_context(session, *artifact, *outcome, versions);
    QObject::connect(
        worker, &CleanArtifactThread::deleting, worker,
        [journal = journal_, context](const QStringList& planned) {
            journal->append_start(journal_start(context, planned));
        },
        Qt::DirectConnection);
    QObject::connect(
        worker, &CleanArtifactThread::aborted, worker,
        [journal = journal_, context](const CleanupResult& partial, const QString& message) {
            journal->append(journal_entry(context, partial, message));
        },
        Qt::DirectConnection);
    QObject::connect(
        worker, &CleanArtifactThread::finished, worker,
        [journal = journal_, context](const CleanupResult& result) {
            journal->append(journal_entry(context, result, std::nullopt));
        },
        Qt::DirectConnection);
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
