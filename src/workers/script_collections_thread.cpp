/*
 * Lists the tenant's script collections. It reads the package ids itself, then hands them, with
 * both clients and the analysis memory, to read_script_collections and emits the result as one
 * shared, read-only listing.
 */
#include "workers/script_collections_thread.h"

#include <QCoreApplication>

#include "tenant/package_flow_lists.h"

namespace tarnwick {

LoadScriptCollectionsThread::LoadScriptCollectionsThread(
    std::shared_ptr<IntegrationPackageClient> packages, std::shared_ptr<ArtifactClient> artifacts,
    AnalysisMemory memory, QObject* parent)
    : WorkerThread(parent),
      packages_(std::move(packages)),
      artifacts_(std::move(artifacts)),
      memory_(std::move(memory)) {
    // This is registered in the constructor, so the pointer type is known before a queued
    // `finished` can carry it.
    qRegisterMetaType<ScriptCollectionListingPtr>();
}

void LoadScriptCollectionsThread::body() {
    emit progress(
        QCoreApplication::translate("LoadScriptCollectionsThread", "Lade Script Collections..."));
    std::vector<std::string> package_ids;
    // Only the ids of the packages listable_packages returns are passed on, in its order.
    for (const IntegrationPackagePtr& package :
         listable_packages(packages_->get_integration_packages_list())) {
        package_ids.push_back(*package->id);
    }
    emit finished(std::make_shared<const ScriptCollectionListing>(read_script_collections(
        *packages_, *artifacts_, package_ids, kFlowListsInFlight, memory_)));
}

}  // namespace tarnwick
