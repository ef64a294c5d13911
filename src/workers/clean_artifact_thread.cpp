/*
 * Removes unused resources from one artifact in a fixed order. It checks that the saved version is
 * the analysed one, checks that the requested version numbers are free, saves a backup, rereads
 * the draft's resources and their usage, deletes names still listed and still unused, settles
 * deletions with an unknown outcome, then saves a new version. Every step writes into one
 * CleanupResult. The steps before deletion end the run through _stop, which emits error and
 * aborted. Later failures are recorded in the result, and the run still ends with finished.
 */
#include "workers/clean_artifact_thread.h"
#include "tenant/artifact_paths.h"

#include <exception>
#include <utility>

#include "records/record_id.h"
#include "workers/resource_type.h"

namespace tarnwick {

// resource_types maps resource names to the types known from the analysis. It serves as the
// fallback when a deletion needs a type.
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

// An exception escaping the steps ends the run with error and aborted, carrying the partial result
// instead of finished. For example, a backup already saved still shows in backup_created.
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
    // Short-circuit order: each check runs only after the previous one passed. A false return
    // means _stop has already emitted aborted.
    if (!_check_flow_as_analysed(result) || !_check_versions_free(result) ||
        !_create_backup(result)) {
        return;
    }
    // With nothing to delete, the draft is not reread and result.unknown stays empty, so no new
    // version is saved unless deletions happened.
    if (!unused_resources.empty()) {
        if (const std::optional<CurrentUsage> current = _read_current_usage(result)) {
            _delete_unused_resources(*current, result);
        }
    }
    // result.unknown is filled only by _delete_unused_resources, so this step runs only after at
    // least one deletion had an unknown outcome.
    if (!result.unknown.empty()) {
        _settle_open_deletions(result);
    }
    // A deletion that may have happened is saved too: nothing is left unsaved on the tenant.
    if (result.deleted_count > 0 || !result.unknown.empty()) {
        _create_new_version(result);
    }
    // Emitted even when some deletions failed or the new version was not saved. Those cases are
    // held in the result's lists and error fields.
    emit finished(result);
}

// Returns false so each check can end with return _stop(...) in a single statement.
bool CleanArtifactThread::_stop(const CleanupResult& result, const QString& message) {
    emit error(message);
    emit aborted(result, message);
    return false;
}

bool CleanArtifactThread::_check_flow_as_analysed(CleanupResult& result) {
    emit progress(tr("Prüfe den aktuellen Stand des Artefakts..."));
    FlowState state;
    try {
        // A failed read stops the run before any write to the tenant.
        state = artifact_client->read_flow_state(id_of(*artifact));
    } catch (const std::exception& failure) {
        return _stop(result, tr("Der aktuelle Stand des Artefakts konnte nicht gelesen werden, "
                                "es wurde nichts gespeichert und nichts gelöscht: %1")
                                 .arg(to_qstring(failure.what())));
    }
    // No saved version means the flow has unsaved draft changes. A backup or new version would
    // save those changes along with the cleanup.
    if (!state.saved_version) {
        return _stop(result,
                     tr("Das Artefakt hat Änderungen, die nicht als Version gespeichert sind "
                        "(Draft-Status). Es wurde nichts gespeichert und nichts gelöscht. Bitte "
                        "speichern Sie es zuerst im SAP CPI als Version und analysieren Sie es "
                        "erneut."));
    }
    // An artifact without a version compares as an empty string, so it matches only a state whose
    // saved version is also empty.
    const std::string analysed = artifact->version.value_or(std::string());
    if (*state.saved_version != analysed) {
        // The flag lets the receiver tell a changed flow apart from other stops.
        result.flow_changed = true;
        return _stop(result, tr("Das Artefakt wurde seit der Analyse geändert: Es steht jetzt auf "
                                "Version %1, analysiert wurde Version %2. Es wurde nichts "
                                "gespeichert und nichts gelöscht; es wird erneut analysiert.")
                                 .arg(to_qstring(*state.saved_version), to_qstring(analysed)));
    }
    return true;
}

bool CleanArtifactThread::_check_versions_free(CleanupResult& result) {
    if (!version_config) {
        return true;
    }
    // Both numbers are checked before any write, so a taken new-version number stops the run
    // before the backup exists. An empty number means that step is not wanted and is skipped.
    for (const std::string& version :
         {version_config->backup_version, version_config->new_version}) {
        if (version.empty()) {
            continue;
        }
        try {
            if (artifact_client->version_exists(id_of(*artifact), version)) {
                return _stop(result, tr("Die Version %1 existiert bereits. Es wurde nichts "
                                        "gespeichert und nichts gelöscht; bitte wählen Sie eine "
                                        "andere Versionsnummer.")
                                         .arg(to_qstring(version)));
            }
        } catch (const std::exception& failure) {
            return _stop(result, tr("Ob die Version %1 noch frei ist, konnte nicht geprüft "
                                    "werden; es wurde nichts gespeichert und nichts gelöscht: %2")
                                     .arg(to_qstring(version), to_qstring(failure.what())));
        }
    }
    return true;
}

// Three outcomes: true when the version exists, false when it does not, and nullopt when the check
// itself fails.
std::optional<bool> CleanArtifactThread::_saved_after_all(const std::string& version) {
    try {
        return artifact_client->version_exists(id_of(*artifact), version);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool CleanArtifactThread::_create_backup(CleanupResult& result) {
    if (!version_config || version_config->backup_version.empty()) {
        return true;
    }
    const std::string& version = version_config->backup_version;
    const QString shown = to_qstring(version);
    emit progress(tr("Erstelle Backup-Version %1...").arg(shown));
    try {
        artifact_client->save_as_version(id_of(*artifact), version);
    } catch (const WriteOutcomeUnknown& failure) {
        // != true covers both false and nullopt. Only a confirmed save counts as a backup;
        // otherwise nothing is deleted.
        if (_saved_after_all(version) != true) {
            return _stop(result, tr("Ob die Backup-Version %1 gespeichert wurde, ist unbekannt "
                                    "(%2); es wurde nichts gelöscht. Bitte prüfen Sie das "
                                    "Artefakt im SAP CPI.")
                                     .arg(shown, to_qstring(failure.what())));
        }
    } catch (const std::exception& failure) {
        return _stop(
            result,
            tr("Fehler beim Erstellen der Backup-Version: %1").arg(to_qstring(failure.what())));
    }
    // Reached after a normal save or after an unknown outcome the check has confirmed.
    result.backup_created = true;
    result.backup_version = version;
    emit progress(tr("Backup-Version %1 erstellt").arg(shown));
    return true;
}

// Base URL plus the draft's path under "Active" plus "/Resources". This is the draft's resource
// list, not the list of the analysed version.
std::string CleanArtifactThread::_draft_resources_uri() const {
    return artifact_client->oauth_client->base_url() +
           designtime_artifact_path(id_of(*artifact), "Active") + "/Resources";
}

std::optional<CleanArtifactThread::CurrentUsage> CleanArtifactThread::_read_current_usage(
    CleanupResult& result) {
    emit progress(tr("Prüfe Ressourcen erneut..."));
    // Deletions address the draft ("Active"), and the listed version may be gone once the
    // backup has been saved, so the draft is what is read and analysed.
    IntegrationDesigntimeArtifact draft = *artifact;
    draft.version = "Active";
    draft.resources_uri = _draft_resources_uri();
    CurrentUsage current;
    // Types start from the analysis map, and the draft's non-empty types overwrite them. If the
    // analysis knew a as "x" and the draft lists a as "y", "y" is used. A draft entry with an
    // empty type keeps the analysed type.
    current.types = resource_types;
    try {
        const std::vector<Resource> listed = artifact_client->get_resources(draft.resources_uri);
        for (const Resource& resource : listed) {
            const std::string type = resource.resource_type.value_or(std::string());
            if (!type.empty()) {
                current.types[resource.name] = type;
            }
        }
        // The list just read is passed in, so the usage analysis does not fetch it again.
        ResourceUsage usage = artifact_client->find_unused_resources(draft, listed);
        // listed is the union of unused and used names, taken before used is moved out.
        current.listed = usage.unused_resources;
        current.listed.insert(usage.used_resources.begin(), usage.used_resources.end());
        current.used = std::move(usage.used_resources);
    } catch (const std::exception& failure) {
        // Recorded and reported, but aborted is not emitted. The nullopt return skips deletion and
        // the run still ends with finished.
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
    // Each name from the analysis falls into one of three cases. If the analysis found {a, b, c},
    // and a is now gone and b now used, c alone is deleted.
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
    // record_ahead_ may be unset. When set, it is called once with every name about to be deleted,
    // before the first deletion. A returned string is a failure and blocks all deletions.
    if (record_ahead_) {
        QStringList announced;
        for (const std::string& name : doomed) {
            announced << to_qstring(name);
        }
        if (std::optional<std::string> failure = record_ahead_(announced)) {
            result.journal_error = std::move(failure);
            emit error(tr("Das Protokoll der Bereinigung konnte nicht geschrieben werden, daher "
                          "wurde nichts gelöscht: %1")
                           .arg(to_qstring(*result.journal_error)));
            return;
        }
    }
    for (const std::string& name : doomed) {
        // The type comes from current.types, which already includes the draft's own types.
        const std::string type = resource_type_for_deletion(name, current.types);
        emit progress(tr("Lösche %1...").arg(to_qstring(name)));
        try {
            artifact_client->delete_resource(id_of(*artifact), name, type);
            result.deleted.push_back({name, type});
        } catch (const WriteOutcomeUnknown& failure) {
            result.unknown.push_back({name, failure.what()});
        } catch (const std::exception& failure) {
            emit error(tr("Fehler bei %1: %2").arg(to_qstring(name), to_qstring(failure.what())));
            result.failed.push_back({name, failure.what()});
        }
    }
    // Counts confirmed deletions only. Unknown outcomes are added later, once they have been
    // settled.
    result.deleted_count = static_cast<int>(result.deleted.size());
}

void CleanArtifactThread::_settle_open_deletions(CleanupResult& result) {
    emit progress(tr("Prüfe, welche Ressourcen gelöscht wurden..."));
    std::set<std::string> still_listed;
    try {
        // Rereads the draft list. A name still listed means that delete did not take effect.
        for (const Resource& resource : artifact_client->get_resources(_draft_resources_uri())) {
            still_listed.insert(resource.name);
        }
    } catch (const std::exception&) {
        for (const auto& open : result.unknown) {
            emit error(tr("Ob %1 gelöscht wurde, ist unbekannt: %2")
                           .arg(to_qstring(open.name), to_qstring(open.error)));
        }
        return;
    }
    for (const auto& open : result.unknown) {
        if (still_listed.contains(open.name)) {
            emit error(tr("Fehler bei %1: %2").arg(to_qstring(open.name), to_qstring(open.error)));
            result.failed.push_back(open);
        } else {
            // The type comes from the analysis-time map, since current.types is not kept after
            // deletion.
            result.deleted.push_back(
                {open.name, resource_type_for_deletion(open.name, resource_types)});
        }
    }
    // Emptied once every open name has been moved into deleted or failed.
    result.unknown.clear();
    // For example, 2 confirmed deletions plus 1 settled as gone gives 3.
    result.deleted_count = static_cast<int>(result.deleted.size());
}

void CleanArtifactThread::_create_new_version(CleanupResult& result) {
    // With no new version configured, the deletions stay in the draft and no version is saved.
    if (!version_config || version_config->new_version.empty()) {
        return;
    }
    const std::string& version = version_config->new_version;
    const QString shown = to_qstring(version);
    emit progress(tr("Erstelle neue Version %1...").arg(shown));
    try {
        artifact_client->save_as_version(id_of(*artifact), version);
    } catch (const WriteOutcomeUnknown& failure) {
        // The same confirm-after-unknown check as for the backup. new_version_unknown is true only
        // when the check itself failed, and false when the version was confirmed missing.
        const std::optional<bool> saved = _saved_after_all(version);
        if (saved != true) {
            result.new_version_error = failure.what();
            result.new_version_unknown = !saved.has_value();
            emit error(
                tr("Fehler beim Erstellen der neuen Version: %1").arg(to_qstring(failure.what())));
            return;
        }
    } catch (const std::exception& failure) {
        result.new_version_error = failure.what();
        emit error(
            tr("Fehler beim Erstellen der neuen Version: %1").arg(to_qstring(failure.what())));
        return;
    }
    result.new_version_created = true;
    result.new_version = version;
    emit progress(tr("Version %1 erstellt").arg(shown));
}

}  // namespace tarnwick
