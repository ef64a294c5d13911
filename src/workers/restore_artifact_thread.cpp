/*
 * Restores a flow from a saved version in a fixed order: download the backup archive, check it,
 * read the flow's current state, upload, then save a new version. Every refusal before the upload
 * goes through `_abort`, so the run ends with `error` and `aborted`, and the message adds that
 * nothing changed on the tenant. Once the upload succeeds, `content_restored` is set and a failure
 * to save the version is carried in `result.error`, with the run still reaching `finished`.
 */
#include "workers/restore_artifact_thread.h"

#include <exception>
#include <utility>

#include "analysis/flow_archive.h"

namespace tarnwick {

RestoreArtifactThread::RestoreArtifactThread(std::shared_ptr<ArtifactClient> artifact_client,
                                             std::string artifact_id, std::string expected_version,
                                             std::string backup_version, std::string new_version,
                                             QObject* parent)
    : WorkerThread(parent),
      artifact_client(std::move(artifact_client)),
      artifact_id(std::move(artifact_id)),
      expected_version(std::move(expected_version)),
      backup_version(std::move(backup_version)),
      new_version(std::move(new_version)) {}

void RestoreArtifactThread::_abort(const RestoreResult& result, const QString& message) {
    // `error` is emitted first, then `aborted` with the same text, so a listener on either signal
    // gets the reason.
    emit error(message);
    emit aborted(result, message);
}

std::optional<QString> RestoreArtifactThread::_flow_archive_fault(const std::string& archive) {
    try {
        FlowArchive flow_archive(archive);
        bool has_flow_file = false;
        // Every entry is read in full, so a damaged entry throws here before anything is uploaded;
        // an archive with no entries falls through to the missing-flow-file message.
        for (std::size_t index = 0; index < flow_archive.entry_count(); ++index) {
            flow_archive.read_bytes(index);
            has_flow_file = has_flow_file || flow_archive.path(index).ends_with(".iflw");
        }
        if (!has_flow_file) {
            return tr("Das Archiv enthält keine Flussdatei (.iflw).");
        }
    } catch (const std::exception& failure) {
        // Any archive reading failure becomes the fault text instead of escaping body().
        return to_qstring(failure.what());
    }
    return std::nullopt;
}

std::optional<QString> RestoreArtifactThread::_refusal_before_upload(std::string& name) {
    emit progress(tr("Prüfe den aktuellen Stand des Artefakts..."));
    FlowState state;
    try {
        state = artifact_client->read_flow_state(artifact_id);
    } catch (const std::exception& failure) {
        return tr("Der aktuelle Stand des Artefakts konnte nicht gelesen werden: %1")
            .arg(to_qstring(failure.what()));
    }
    if (!state.saved_version) {
        return tr(
            "Das Artefakt hat Änderungen, die nicht als Version gespeichert sind. "
            "Bitte speichern Sie sie zuerst im SAP CPI als Version.");
    }
    // The comparison is exact on the strings, so "1.0" and "1.0.0" count as different versions.
    if (*state.saved_version != expected_version) {
        return tr("Das Artefakt steht inzwischen auf Version %1, nicht mehr auf %2. Bitte "
                  "starten Sie die Wiederherstellung erneut.")
            .arg(to_qstring(*state.saved_version), to_qstring(expected_version));
    }
    // A check that fails refuses as well, so only a number confirmed free lets the run go on.
    try {
        if (artifact_client->version_exists(artifact_id, new_version)) {
            return tr("Die Version %1 existiert bereits; bitte wählen Sie eine andere "
                      "Versionsnummer.")
                .arg(to_qstring(new_version));
        }
    } catch (const std::exception& failure) {
        return tr("Ob die Version %1 noch frei ist, konnte nicht geprüft werden: %2")
            .arg(to_qstring(new_version), to_qstring(failure.what()));
    }
    // `name` is filled only when every check passes; on any refusal the caller returns before it
    // would be used.
    name = state.name;
    return std::nullopt;
}

// This is called only after an upload whose outcome is open, and its own read failure becomes part
// of the message instead of throwing.
QString RestoreArtifactThread::_state_found() {
    try {
        const FlowState state = artifact_client->read_flow_state(artifact_id);
        if (state.saved_version) {
            return tr("Gelesen: Das Artefakt steht auf Version %1.")
                .arg(to_qstring(*state.saved_version));
        }
        return tr(
            "Gelesen: Das Artefakt hat Änderungen, die nicht als Version "
            "gespeichert sind; der Inhalt wurde vermutlich übernommen.");
    } catch (const std::exception& failure) {
        return tr("Das Artefakt konnte auch danach nicht gelesen werden: %1")
            .arg(to_qstring(failure.what()));
    }
}

void RestoreArtifactThread::body() {
    RestoreResult result;
    result.backup_version = backup_version;
    result.new_version = new_version;
    const QString backup = to_qstring(backup_version);
    // This note is appended only to aborts before the upload, where the tenant has not been
    // written to yet.
    const QString unchanged = tr("Am Artefakt auf dem Tenant wurde nichts geändert.");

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
        _abort(result, tr("Die Backup-Version %1 ist kein lesbares Archiv eines Artefakts: "
                          "%2\n\n%3")
                           .arg(backup, *fault, unchanged));
        return;
    }
    std::string name;
    if (const std::optional<QString> refusal = _refusal_before_upload(name)) {
        _abort(result, QStringLiteral("%1\n\n%2").arg(*refusal, unchanged));
        return;
    }

    emit progress(tr("Lade Backup-Version %1 auf den Tenant...").arg(backup));
    try {
        artifact_client->update_artifact_content(artifact_id, name, archive);
    } catch (const WriteRefused& refusal) {
        _abort(result, tr("Der Tenant hat den Inhalt der Backup-Version %1 abgelehnt: %2\n\n%3")
                           .arg(backup, to_qstring(refusal.what()), unchanged));
        return;
    } catch (const std::exception& failure) {
        // Any other failure leaves the upload's result open, so `outcome_unknown` is set and the
        // message carries a fresh read instead of the unchanged note.
        result.outcome_unknown = true;
        _abort(result,
               tr("Unbekannt: Ob der Tenant den Inhalt der Backup-Version %1 übernommen hat, "
                  "ist nicht bekannt (%2). Bitte prüfen Sie das Artefakt im SAP "
                  "CPI.\n\n%3")
                   .arg(backup, to_qstring(failure.what()), _state_found()));
        return;
    }
    result.content_restored = true;

    const QString version = to_qstring(new_version);
    emit progress(tr("Erstelle Version %1...").arg(version));
    try {
        // The inner catch settles an open save by checking whether the version now exists. If it
        // exists, the save counts. If it does not, or if that check throws, the outer catch
        // reports the failure.
        try {
            artifact_client->save_as_version(artifact_id, new_version);
        } catch (const WriteOutcomeUnknown&) {
            // Saved after all when the version exists now; else the failure stands.
            if (!artifact_client->version_exists(artifact_id, new_version)) {
                throw;
            }
        }
        result.new_version_created = true;
        emit progress(tr("Version %1 erstellt").arg(version));
    } catch (const std::exception& failure) {
        // By now the content is restored, so the text asks the user to save the version by hand
        // rather than saying nothing changed.
        result.error = tr("Der Inhalt der Backup-Version %1 ist wiederhergestellt, aber die "
                          "Version %2 wurde nicht gespeichert: %3\n\nBitte speichern Sie das "
                          "Artefakt im SAP CPI als Version.")
                           .arg(backup, version, to_qstring(failure.what()))
                           .toStdString();
        emit error(to_qstring(*result.error));
    }
    // `finished` follows both a saved and an unsaved new version, since `result` tells them apart.
    emit finished(result);
}

}  // namespace tarnwick
