#pragma once

#include <QString>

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
// `error` and still ends with `finished`; a failed backup ends the run without `finished`.
class CleanArtifactThread : public WorkerThread {
    Q_OBJECT
public:
    // `resource_types` holds the type the tenant listed for each name (from the analysed
    // resource list); a name without a listed type is deleted under its extension's type.
    CleanArtifactThread(std::shared_ptr<ArtifactClient> artifact_client,
                        IntegrationDesigntimeArtifactPtr artifact,
                        std::set<std::string> unused_resources,
                        std::optional<VersionConfig> version_config = std::nullopt,
                        std::map<std::string, std::string> resource_types = {},
                        QObject* parent = nullptr);

signals:
    void finished(const tarnwick::CleanupResult& result);
    void progress(const QString& message);

protected:
    void body() override;

private:
    bool _create_backup(CleanupResult& result);
    int _delete_unused_resources();
    void _create_new_version(CleanupResult& result);
    // Emits `starting`, saves the flow as `version`; on failure emits `failed` with the
    // failure's message in place of %1 and returns false.
    bool _save_version(const std::string& version, const QString& starting, const QString& failed);

    const std::shared_ptr<ArtifactClient> artifact_client;
    const IntegrationDesigntimeArtifactPtr artifact;
    const std::set<std::string> unused_resources;
    const std::optional<VersionConfig> version_config;
    const std::map<std::string, std::string> resource_types;
};

}  // namespace tarnwick
