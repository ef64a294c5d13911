/*
 * Runs the two listing workers and builds the per-package progress text.
 * LoadPackagesWithArtifactsThread reads the package list, passes the ids to
 * read_package_flow_lists, and folds the per-package results back into one ListingSnapshot before
 * emitting it. LoadArtifactsThread only fetches the flows of one package. The progress callback
 * finds a package's name in `all_packages` by the same index it has in `package_ids`, so the two
 * vectors must stay aligned.
 */
#include "workers/listing_threads.h"

#include <QCoreApplication>
#include <QLocale>

#include <exception>
#include <utility>

namespace tarnwick {

namespace {

// Passed as the second argument to get_designtime_artifacts when a single package's flows are
// loaded.
const std::string kIntegrationFlows = "Integration";

}  // namespace

QString package_progress_text(std::size_t index, std::size_t total, const std::string& name) {
    // The name is cut by code points, not UTF-16 units, so a character outside the basic plane is
    // never split: a 40-character name keeps its first 30, and a 12-character one stays whole.
    const QList<uint> code_points = to_qstring(name).toUcs4();
    const QString shown =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(code_points.constData()),
                          std::min<qsizetype>(code_points.size(), 30));
    // QLocale formats the counts for the user's locale, so 1234 may show as 1.234 or 1,234.
    return QCoreApplication::translate("tarnwick::LoadPackagesWithArtifactsThread",
                                       "Lade Artefakte (%1/%2): %3...")
        .arg(QLocale().toString(static_cast<qulonglong>(index)),
             QLocale().toString(static_cast<qulonglong>(total)), shown);
}

LoadPackagesWithArtifactsThread::LoadPackagesWithArtifactsThread(
    std::shared_ptr<IntegrationPackageClient> integration_package_client,
    unsigned flow_lists_in_flight, QObject* parent)
    : WorkerThread(parent),
      integration_package_client(std::move(integration_package_client)),
      flow_lists_in_flight(flow_lists_in_flight) {}

void LoadPackagesWithArtifactsThread::body() {
    emit progress(tr("Lade Packages..."));
    auto snapshot = std::make_shared<ListingSnapshot>();
    snapshot->all_packages =
        listable_packages(integration_package_client->get_integration_packages_list());

    std::vector<std::string> package_ids;
    for (const IntegrationPackagePtr& package : snapshot->all_packages) {
        package_ids.push_back(*package->id);
    }
    // `total` counts every listed package, including those that turn out to have no flows.
    const std::size_t total = package_ids.size();
    std::vector<PackageFlowList> lists = read_package_flow_lists(
        *integration_package_client, package_ids, flow_lists_in_flight, [&](std::size_t index) {
            emit progress(package_progress_text(index + 1, total,
                                                snapshot->all_packages[index]->name.value_or("")));
        });

    for (std::size_t index = 0; index < total; ++index) {
        ArtifactList flows = std::move(lists[index].flows);
        // A failure is rethrown only to be swallowed, so the package still gets its cache entry
        // below.
        if (lists[index].failure) {
            try {
                std::rethrow_exception(lists[index].failure);
            } catch (const std::exception&) {
                // A package whose flows cannot be read counts as a package without flows.
            }
        }
        // Only packages with at least one flow go into `packages`, while every package gets a
        // cache entry under its id.
        if (!flows.empty()) {
            snapshot->packages.push_back(snapshot->all_packages[index]);
        }
        snapshot->artifacts_cache.set(package_ids[index], std::move(flows));
    }
    emit finished(std::move(snapshot));
}

LoadArtifactsThread::LoadArtifactsThread(
    std::shared_ptr<IntegrationPackageClient> integration_package_client, std::string package_id,
    QObject* parent)
    : WorkerThread(parent),
      integration_package_client(std::move(integration_package_client)),
      package_id(std::move(package_id)) {}

void LoadArtifactsThread::body() {
    emit finished(
        integration_package_client->get_designtime_artifacts(package_id, kIntegrationFlows));
}

}  // namespace tarnwick
