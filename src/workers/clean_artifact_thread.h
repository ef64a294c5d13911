#pragma once

#include <QString>
#include <QStringList>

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
// `error` and still ends with `finished`; a failed backup ends the run without `finished`, and
// so does any failure outside the guarded tenant calls. Such a run sends `aborted` right after
// its `error`, with what it had done up to then, so that the attempt can still be recorded.
//
// The listing behind `artifact` may be hours old, so before the backup the worker reads the
// flow's entity: a flow that someone has opened for editing since (a draft) is neither saved nor
// cleaned, since its unsaved edits would go into both versions; the run ends with `error` and
// `aborted`. Likewise, before deleting anything the worker analyses the flow's draft again as the
// tenant holds it then and deletes only the names that are still listed and still unused. When
// that fresh analysis fails, nothing is deleted and no new version is saved; the run still ends
// with `finished` (its result says so), since the backup exists.
//
// Right before the first deletion the worker sends `deleting` with the names it is about to
// delete, and waits for its direct receivers, so that a record of the run can be written ahead.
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
    void deleting(const QStringList& names);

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
    // Emits `error` and `aborted` and returns false when the flow is a draft now or cannot be
    // read.
    bool _check_not_a_draft(CleanupResult& result);
    // On failure emits `error` and `aborted` and returns false.
    bool _create_backup(CleanupResult& result);
    // Emits `error`, notes the failure in the result and returns none when the draft cannot be
    // read or analysed.
    std::optional<CurrentUsage> _read_current_usage(CleanupResult& result);
    void _delete_unused_resources(const CurrentUsage& current, CleanupResult& result);
    void _create_new_version(CleanupResult& result);
    // Emits `starting`, saves the flow as `version`; on failure emits `failed` with the
    // failure's message in place of %1 as `error` and returns that text.
    std::optional<QString> _save_version(const std::string& version, const QString& starting,
                                         const QString& failed);

    const std::shared_ptr<ArtifactClient> artifact_client;
    const IntegrationDesigntimeArtifactPtr artifact;
    const std::set<std::string> unused_resources;
    const std::optional<VersionConfig> version_config;
    const std::map<std::string, std::string> resource_types;
};

}  // namespace tarnwick
