#include "workers/clean_artifact_thread.h"
#include "tenant/artifact_paths.h"

#include <exception>
#include <utility>

#include "workers/resource_type.h"

namespace tarnwick {

CleanArtifactThread::CleanArtifactThread(std::shared_ptr<ArtifactClient> artifact_client,
                                         IntegrationDesigntimeArtifactPtr artifact,
                                         std::set<std::string> unused_resources,
                                         std::optional<VersionConfig> version_config,
                                         std::map<std::string, std::string> resource_types,
                                         QObject* parent)
    : WorkerThread(parent),
      artifact_client(std::move(artifact_client)),
      artifact(std::move(artifact)),
      unused_resources(std::move(unused_resources)),
      version_config(std::move(version_config)),
      resource_types(std::move(resource_types)) {}

void CleanArtifactThread::body() {
    CleanupResult result;
    try {
        _run_steps(result);
    } catch (const std::exception& failure) {
        const QString message = to_qstring(failure.what());
        emit error(message);
        emit aborted(result, message);
    }
}

void CleanArtifactThread::_run_steps(CleanupResult& result) {
    if (!_check_not_a_draft(result) || !_create_backup(result)) {
        return;
    }
    if (!unused_resources.empty()) {
        if (const std::optional<CurrentUsage> current = _read_current_usage(result)) {
            _delete_unused_resources(*current, result);
        }
    }
    if (result.deleted_count > 0) {
        _create_new_version(result);
    }
    emit finished(result);
}

bool CleanArtifactThread::_check_not_a_draft(CleanupResult& result) {
    if (!version_config || version_config->backup_version.empty()) {
        return true;
    }
    std::optional<QString> refusal;
    try {
        const Json reply = artifact_client->get_artifact_versions(artifact->id.value_or(""));
        const Json& entity = reply.contains("d") ? reply["d"] : reply;
        if (entity.is_object() && entity.value("Version", Json()) == Json("Active")) {
            refusal =
                tr("Das Artefakt ist inzwischen im Draft-Status: Es wurde seit der Auflistung "
                   "im SAP CPI bearbeitet und nicht als Version gespeichert. Es wurde nichts "
                   "gespeichert und nichts gelöscht. Bitte speichern Sie es zuerst als "
                   "Version und analysieren Sie es erneut.");
        }
    } catch (const std::exception& failure) {
        refusal =
            tr("Der aktuelle Stand des Artefakts konnte nicht gelesen werden, es wurde nichts "
               "gespeichert und nichts gelöscht: %1")
                .arg(to_qstring(failure.what()));
    }
    if (!refusal) {
        return true;
    }
    emit error(*refusal);
    emit aborted(result, *refusal);
    return false;
}

bool CleanArtifactThread::_create_backup(CleanupResult& result) {
    if (!version_config || version_config->backup_version.empty()) {
        return true;
    }
    const std::string& version = version_config->backup_version;
    const QString shown = to_qstring(version);
    if (const std::optional<QString> failure =
            _save_version(version, tr("Erstelle Backup-Version %1...").arg(shown),
                          tr("Fehler beim Erstellen der Backup-Version: %1"))) {
        emit aborted(result, *failure);
        return false;
    }
    result.backup_created = true;
    result.backup_version = version;
    emit progress(tr("Backup-Version %1 erstellt").arg(shown));
    return true;
}

std::optional<CleanArtifactThread::CurrentUsage> CleanArtifactThread::_read_current_usage(
    CleanupResult& result) {
    emit progress(tr("Prüfe Ressourcen erneut..."));
    // Deletions address the draft ("Active"), and the listed version may be gone once the
    // backup has been saved, so the draft is what is read and analysed.
    IntegrationDesigntimeArtifact draft = *artifact;
    draft.version = "Active";
    draft.resources_uri = artifact_client->oauth_client->base_url() +
                          designtime_artifact_path(artifact->id.value_or(std::string()), "Active") +
                          "/Resources";
    CurrentUsage current;
    current.types = resource_types;
    try {
        const std::vector<Resource> listed = artifact_client->get_resources(draft.resources_uri);
        for (const Resource& resource : listed) {
            const std::string type = resource.resource_type.value_or(std::string());
            if (!type.empty()) {
                current.types[resource.name] = type;
            }
        }
        ResourceUsage usage = artifact_client->find_unused_resources(draft, listed);
        current.listed = usage.unused_resources;
        current.listed.insert(usage.used_resources.begin(), usage.used_resources.end());
        current.used = std::move(usage.used_resources);
    } catch (const std::exception& failure) {
        result.recheck_error = failure.what();
        emit error(tr("Fehler beim erneuten Prüfen der Ressourcen, es wurde nichts gelöscht: %1")
                       .arg(to_qstring(failure.what())));
        return std::nullopt;
    }
    return current;
}

void CleanArtifactThread::_delete_unused_resources(const CurrentUsage& current,
                                                   CleanupResult& result) {
    std::vector<std::string> doomed;
    for (const std::string& name : unused_resources) {
        if (!current.listed.contains(name)) {
            emit progress(tr("Übersprungen: %1 (nicht mehr vorhanden)").arg(to_qstring(name)));
            result.skipped_missing.push_back(name);
        } else if (current.used.contains(name)) {
            emit progress(tr("Übersprungen: %1 (wird inzwischen verwendet)").arg(to_qstring(name)));
            result.skipped_in_use.push_back(name);
        } else {
            doomed.push_back(name);
        }
    }
    if (doomed.empty()) {
        return;
    }
    QStringList announced;
    for (const std::string& name : doomed) {
        announced << to_qstring(name);
    }
    emit deleting(announced);
    for (const std::string& name : doomed) {
        const std::string type = resource_type_for_deletion(name, current.types);
        emit progress(tr("Lösche %1...").arg(to_qstring(name)));
        try {
            artifact_client->delete_resource(artifact->id.value_or(std::string()), name, type);
            result.deleted.push_back({name, type});
            result.deleted_count = static_cast<int>(result.deleted.size());
        } catch (const std::exception& failure) {
            emit error(tr("Fehler bei %1: %2").arg(to_qstring(name), to_qstring(failure.what())));
            result.failed.push_back({name, failure.what()});
        }
    }
}

void CleanArtifactThread::_create_new_version(CleanupResult& result) {
    if (!version_config || version_config->new_version.empty()) {
        return;
    }
    const std::string& version = version_config->new_version;
    const QString shown = to_qstring(version);
    const std::optional<QString> failure =
        _save_version(version, tr("Erstelle neue Version %1...").arg(shown),
                      tr("Fehler beim Erstellen der neuen Version: %1"));
    if (failure) {
        return;
    }
    result.new_version_created = true;
    result.new_version = version;
    emit progress(tr("Version %1 erstellt").arg(shown));
}

std::optional<QString> CleanArtifactThread::_save_version(const std::string& version,
                                                          const QString& starting,
                                                          const QString& failed) {
    emit progress(starting);
    try {
        artifact_client->save_as_version(artifact->id.value_or(std::string()), version);
        return std::nullopt;
    } catch (const std::exception& failure) {
        const QString message = failed.arg(to_qstring(failure.what()));
        emit error(message);
        return message;
    }
}

}  // namespace tarnwick
