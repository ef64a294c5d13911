#pragma once

#include <QMetaType>
#include <QString>

#include <memory>

#include "records/analysis_memory.h"
#include "tenant/artifact_client.h"
#include "tenant/integration_package_client.h"
#include "tenant/script_collections.h"
#include "workers/worker_thread.h"

namespace tarnwick {

using ScriptCollectionListingPtr = std::shared_ptr<const ScriptCollectionListing>;

// Reads every script collection of the tenant: the package list, each package's collection list
// and each collection's archive (from the memory when it holds that saved version), a few at a
// time. Lists and archives that cannot be read are named in the listing; only a failure to read
// the package list ends the run with `error`.
class LoadScriptCollectionsThread : public WorkerThread {
    Q_OBJECT
public:
    LoadScriptCollectionsThread(std::shared_ptr<IntegrationPackageClient> packages,
                                std::shared_ptr<ArtifactClient> artifacts,
                                AnalysisMemory memory = {}, QObject* parent = nullptr);

signals:
    void finished(const tarnwick::ScriptCollectionListingPtr& listing);
    void progress(const QString& message);

protected:
    void body() override;

private:
    const std::shared_ptr<IntegrationPackageClient> packages_;
    const std::shared_ptr<ArtifactClient> artifacts_;
    const AnalysisMemory memory_;
};

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::ScriptCollectionListingPtr)
