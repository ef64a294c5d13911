#pragma once

#include <QString>

#include <memory>
#include <string>

#include "tenant/artifact_client.h"
#include "workers/worker_records.h"
#include "workers/worker_thread.h"

namespace tarnwick {

// Brings an integration flow back to a saved version: downloads that version's archive, checks
// that it is a flow archive whose entries all read, uploads it as the flow's content and saves
// it as a new version. A failure before or during the upload ends the run with `error` and
// `aborted`; a failed new version is reported through `error` and the run still ends with
// `finished`, since the content is restored by then. Each text says what state the flow is in.
class RestoreArtifactThread : public WorkerThread {
    Q_OBJECT
public:
    RestoreArtifactThread(std::shared_ptr<ArtifactClient> artifact_client, std::string artifact_id,
                          std::string artifact_name, std::string backup_version,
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

    const std::shared_ptr<ArtifactClient> artifact_client;
    const std::string artifact_id;
    const std::string artifact_name;
    const std::string backup_version;
    const std::string new_version;
};

}  // namespace tarnwick
