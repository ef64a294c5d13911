#include "workers/restore_artifact_thread.h"

#include <exception>
#include <utility>

#include "analysis/flow_archive.h"

namespace tarnwick {

RestoreArtifactThread::RestoreArtifactThread(std::shared_ptr<ArtifactClient> artifact_client,
                                             std::string artifact_id, std::string artifact_name,
                                             std::string backup_version, std::string new_version,
                                             QObject* parent)
    : WorkerThread(parent),
      artifact_client(std::move(artifact_client)),
      artifact_id(std::move(artifact_id)),
      artifact_name(std::move(artifact_name)),
      backup_version(std::move(backup_version)),
      new_version(std::move(new_version)) {}

void RestoreArtifactThread::_abort(const RestoreResult& result, const QString& message) {
    emit error(message);
    emit aborted(result, message);
}

std::optional<QString> RestoreArtifactThread::_flow_archive_fault(const std::string& archive) {
    try {
        FlowArchive flow_archive(archive);
        bool has_flow_file = false;
        for (std::size_t index = 0; index < flow_archive.entry_count(); ++index) {
            flow_archive.read_bytes(index);
            has_flow_file = has_flow_file || flow_archive.path(index).ends_with(".iflw");
        }
        if (!has_flow_file) {
            return tr("Das Archiv enthält keine Flussdatei (.iflw).");
        }
    } catch (const std::exception& failure) {
        return to_qstring(failure.what());
    }
    return std::nullopt;
}

void RestoreArtifactThread::body() {
    RestoreResult result;
    result.backup_version = backup_version;
    result.new_version = new_version;
    const QString backup = to_qstring(backup_version);
    const QString unchanged = tr("Am Integrationsfluss auf dem Tenant wurde nichts geändert.");

    emit progress(tr("Lade Backup-Version %1...").arg(backup));
    std::string archive;
    try {
        archive = artifact_client->download_version_archive(artifact_id, backup_version);
    } catch (const std::exception& failure) {
        _abort(result, tr("Die Backup-Version %1 konnte nicht geladen werden: %2\n\n%3")
                           .arg(backup, to_qstring(failure.what()), unchanged));
        return;
    }
    if (const std::optional<QString> fault = _flow_archive_fault(archive)) {
        _abort(result,
               tr("Die Backup-Version %1 ist kein lesbares Archiv eines Integrationsflusses: "
                  "%2\n\n%3")
                   .arg(backup, *fault, unchanged));
        return;
    }

    emit progress(tr("Lade Backup-Version %1 auf den Tenant...").arg(backup));
    try {
        artifact_client->update_artifact_content(artifact_id, artifact_name, archive);
    } catch (const WriteRefused& refusal) {
        _abort(result, tr("Der Tenant hat den Inhalt der Backup-Version %1 abgelehnt: %2\n\n%3")
                           .arg(backup, to_qstring(refusal.what()), unchanged));
        return;
    } catch (const std::exception& failure) {
        _abort(result,
               tr("Das Hochladen der Backup-Version %1 ist fehlgeschlagen: %2\n\nOb der Tenant "
                  "den Inhalt übernommen hat, ist nicht bekannt. Bitte prüfen Sie den "
                  "Integrationsfluss im SAP CPI.")
                   .arg(backup, to_qstring(failure.what())));
        return;
    }
    result.content_restored = true;

    const QString version = to_qstring(new_version);
    emit progress(tr("Erstelle Version %1...").arg(version));
    try {
        artifact_client->save_as_version(artifact_id, new_version);
        result.new_version_created = true;
        emit progress(tr("Version %1 erstellt").arg(version));
    } catch (const std::exception& failure) {
        result.error = tr("Der Inhalt der Backup-Version %1 ist wiederhergestellt, aber die "
                          "Version %2 wurde nicht gespeichert: %3\n\nBitte speichern Sie den "
                          "Integrationsfluss im SAP CPI als Version.")
                           .arg(backup, version, to_qstring(failure.what()))
                           .toStdString();
        emit error(to_qstring(*result.error));
    }
    emit finished(result);
}

}  // namespace tarnwick
