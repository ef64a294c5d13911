/*
 * Filters a package list down to ids that can be queried, and reads each package's artifact list
 * concurrently through run_bounded, keeping one result or exception per package. Completion is
 * reported in package order, whatever order the reads finish in.
 */
#include "tenant/package_flow_lists.h"

#include <unordered_set>

#include "core/bounded_run.h"

namespace tarnwick {

std::vector<IntegrationPackagePtr> listable_packages(
    const std::vector<IntegrationPackagePtr>& packages) {
    std::vector<IntegrationPackagePtr> listable;
    std::unordered_set<std::string> seen;
    for (const IntegrationPackagePtr& package : packages) {
        // insert(...).second is false for a repeated id, so ids A, B, A keep only the first A and
        // then B.
        if (package->id && !package->id->empty() && seen.insert(*package->id).second) {
            listable.push_back(package);
        }
    }
    return listable;
}

std::vector<PackageFlowList> read_package_flow_lists(
    IntegrationPackageClient& client, const std::vector<std::string>& package_ids,
    unsigned in_flight, const std::function<void(std::size_t index)>& on_read) {
    return read_package_artifact_lists(client, package_ids, "Integration", in_flight, on_read);
}

std::vector<PackageFlowList> read_package_artifact_lists(
    IntegrationPackageClient& client, const std::vector<std::string>& package_ids,
    const std::string& artifact_type, unsigned in_flight,
    const std::function<void(std::size_t index)>& on_read) {
    // Each worker writes only its own index, so lists needs no lock.
    std::vector<PackageFlowList> lists(package_ids.size());
    std::vector<bool> read(package_ids.size(), false);
    std::size_t read_in_order = 0;
    run_bounded(
        package_ids.size(), in_flight,
        [&](std::size_t index) {
            try {
                lists[index].flows =
                    client.get_designtime_artifacts(package_ids[index], artifact_type);
            } catch (...) {
                // Failures are stored per entry instead of thrown, so one bad package leaves the
                // other packages' results intact.
                lists[index].failure = std::current_exception();
            }
        },
        [&](std::size_t index) {
            // read and read_in_order are unguarded and touched only by this second callback;
            // read_in_order moves past every finished prefix, so completions 2, 0, 1 report
            // nothing, then 0, then 1 and 2.
            read[index] = true;
            for (; read_in_order < read.size() && read[read_in_order]; ++read_in_order) {
                if (on_read) {
                    on_read(read_in_order);
                }
            }
        });
    return lists;
}

}  // namespace tarnwick
