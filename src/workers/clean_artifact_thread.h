#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "tenant/artifact_client.h"
#include "workers/worker_records.h"
#include "workers/worker_thread.h"

namespace tarnwick {

// Cleans one analysed integration flow on the tenant: backup version, deletion of the unused
// resources, new version. Reports every failed deletion and a failed new version through
// `error` and still ends with `finished`; a run that stops before its first deletion (a refused
// backup, a flow that is not as analysed, a version number taken) ends without `finished`, and
// so does any failure outside the guarded tenant calls. Such a run sends `aborted` right after
// its `error`, with what it had done up to then, so that the attempt can still be recorded.
//
// Read before write: right before the backup the worker reads the flow's entity and goes on
// only when it is the saved version that was analysed, and when both version numbers are still
// free. A draft, a reply of another shape or another saved version stops the run untouched.
// Before deleting anything it analyses the flow's draft again as the tenant holds it then and
// deletes only the names that are still listed and still unused; when that fails, nothing is
// deleted and no new version is saved, and the run still ends with `finished`.
//
// A write whose outcome the tenant leaves open (a gateway's 5xx, a transport failure) is settled
// by reading the flow again; what stays open is reported as unknown, never as not done.
//
// Right before the first deletion the worker hands the names to its record-ahead hook; when the
// hook reports that the record could not be written, nothing is deleted.
class CleanArtifactThread : public WorkerThread {
    Q_OBJECT
public:
    // `resource_types` holds the type the tenant listed for each name (from the analysed
    // resource list). A name is deleted under the type the fresh resource list gives it, else
    // under the one handed here, else under its extension's type.
    CleanArtifactThread(std::shared_ptr<ArtifactClient> artifact_client,
                        IntegrationDesigntimeArtifactPtr artifact,
                        std::set<std::string> unused_resources,
                        std::optional<VersionConfig> version_config = std::nullopt,
                        std::map<std::string, std::string> resource_types = {},
                        QObject* parent = nullptr);

signals:
    void finished(const tarnwick::CleanupResult& result);
    void progress(const QString& message);
    void aborted(const tarnwick::CleanupResult& partial, const QString& message);

public:
    // Writes the record of the run ahead of the deletions, on the worker's thread; returns why
    // it could not, or none.
    using RecordAhead = std::function<std::optional<std::string>(const QStringList& names)>;
    // Before start.
    void set_record_ahead(RecordAhead record_ahead) { record_ahead_ = std::move(record_ahead); }

protected:
    void body() override;

private:
    // The flow's draft as the tenant holds it right before the deletions.
    struct CurrentUsage {
        std::set<std::string> listed;
        std::set<std::string> used;
        // Type to delete each name under: the freshly listed one where the tenant gives one,
        // else the one handed to the constructor.
        std::map<std::string, std::string> types;
    };

    void _run_steps(CleanupResult& result);
    // Each of these emits `error` and `aborted` and returns false when the run must stop.
    bool _check_flow_as_analysed(CleanupResult& result);
    bool _check_versions_free(CleanupResult& result);
    bool _create_backup(CleanupResult& result);
    bool _stop(const CleanupResult& result, const QString& message);
    // Emits `error`, notes the failure in the result and returns none when the draft cannot be
    // read or analysed.
    std::optional<CurrentUsage> _read_current_usage(CleanupResult& result);
    void _delete_unused_resources(const CurrentUsage& current, CleanupResult& result);
    // Reads the draft's resource list once more to tell which open deletions happened.
    void _settle_open_deletions(CleanupResult& result);
    void _create_new_version(CleanupResult& result);
    // Whether the version exists after a save whose outcome was left open; none when that
    // cannot be told either.
    std::optional<bool> _saved_after_all(const std::string& version);
    std::string _draft_resources_uri() const;

    const std::shared_ptr<ArtifactClient> artifact_client;
    const IntegrationDesigntimeArtifactPtr artifact;
    const std::set<std::string> unused_resources;
    const std::optional<VersionConfig> version_config;
    const std::map<std::string, std::string> resource_types;
    RecordAhead record_ahead_;
};

}  // namespace tarnwick
