#pragma once

#include <QString>

#include <memory>
#include <string>

#include "tenant/artifact_client.h"
#include "workers/worker_records.h"
#include "workers/worker_thread.h"

namespace tarnwick {

// Brings an integration flow back to a saved version: downloads that version's archive, checks
// that it is a flow archive whose entries all read, uploads it as the flow's content under the
// flow's current name and saves it as a new version.
//
// Read before write: right before the upload it reads the flow's entity and goes on only when
// the flow stands at the saved version the user was shown (`expected_version`) and the new
// version number is still free; a draft holds unsaved work, which the upload would overwrite.
//
// A failure before or during the upload ends the run with `error` and `aborted`; an upload whose
// outcome the tenant leaves open is followed by a fresh read of the flow, which the text reports.
// A failed new version is reported through `error` and the run still ends with `finished`, since
// the content is restored by then. Each text says what state the flow is in.
class RestoreArtifactThread : public WorkerThread {
    Q_OBJECT
public:
    RestoreArtifactThread(std::shared_ptr<ArtifactClient> artifact_client, std::string artifact_id,
                          std::string expected_version, std::string backup_version,
                          std::string new_version, QObject* parent = nullptr);

signals:
    void finished(const tarnwick::RestoreResult& result);
    void progress(const QString& message);
    void aborted(const tarnwick::RestoreResult& partial, const QString& message);

protected:
    void body() override;

private:
    // Returns the failure's text, or none when the archive is a readable flow archive.
    static std::optional<QString> _flow_archive_fault(const std::string& archive);
    void _abort(const RestoreResult& result, const QString& message);
    // Why the flow must not be changed now, or none; the current name goes into `name`.
    std::optional<QString> _refusal_before_upload(std::string& name);
    // What a fresh read finds after an upload whose outcome is open.
    QString _state_found();

    const std::shared_ptr<ArtifactClient> artifact_client;
    const std::string artifact_id;
    const std::string expected_version;
    const std::string backup_version;
    const std::string new_version;
};

}  // namespace tarnwick
