#pragma once

#include <QString>

#include <memory>
#include <string>

#include "tenant/integration_package_client.h"
#include "tenant/package_flow_lists.h"
#include "workers/worker_records.h"
#include "workers/worker_thread.h"

namespace tarnwick {

// Loads every package with its integration flows: the first load of a system and the
// background refresh. The packages' flow lists are read `flow_lists_in_flight` at a time; the
// snapshot and the progress texts come in package order all the same.
class LoadPackagesWithArtifactsThread : public WorkerThread {
    Q_OBJECT
public:
    explicit LoadPackagesWithArtifactsThread(
        std::shared_ptr<IntegrationPackageClient> integration_package_client,
        unsigned flow_lists_in_flight = kFlowListsInFlight, QObject* parent = nullptr);

signals:
    void finished(const tarnwick::ListingSnapshotPtr& snapshot);
    void progress(const QString& message);

protected:
    void body() override;

private:
    const std::shared_ptr<IntegrationPackageClient> integration_package_client;
    const unsigned flow_lists_in_flight;
};

// Loads the integration flows of one package.
class LoadArtifactsThread : public WorkerThread {
    Q_OBJECT
public:
    LoadArtifactsThread(std::shared_ptr<IntegrationPackageClient> integration_package_client,
                        std::string package_id, QObject* parent = nullptr);

signals:
    void finished(const tarnwick::ArtifactList& artifacts);

protected:
    void body() override;

private:
    const std::shared_ptr<IntegrationPackageClient> integration_package_client;
    const std::string package_id;
};

// "Lade Artefakte ({index}/{total}): {name}...", the name cut to its first 30 code points.
QString package_progress_text(std::size_t index, std::size_t total, const std::string& name);

}  // namespace tarnwick
