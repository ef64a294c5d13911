#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "records/integration_designtime_artifact.h"
#include "records/integration_package.h"
#include "tenant/integration_package_client.h"

namespace tarnwick {

// How many flow lists a listing reads at once over its one session by default.
inline constexpr unsigned kFlowListsInFlight = 4;

// The packages of a package list that can be asked for their flows, in the list's order: a
// package without an id (missing, null or empty) is left out, and of several packages with one
// id only the first is kept.
std::vector<IntegrationPackagePtr> listable_packages(
    const std::vector<IntegrationPackagePtr>& packages);

// The integration flows of one package, or the failure that reading them ended in.
struct PackageFlowList {
    std::vector<IntegrationDesigntimeArtifactPtr> flows;
    std::exception_ptr failure;
};

// Reads the integration flows of each package, one GET per package, with at most `in_flight`
// requests at once over the client's session. The result holds one entry per id, in the order
// of `package_ids`, whatever order the replies come in. `on_read(index)` is called on the calling
// thread once per package, in package order, as soon as that package and every one before it
// have been read. Throws only what `on_read` throws.
std::vector<PackageFlowList> read_package_flow_lists(
    IntegrationPackageClient& client, const std::vector<std::string>& package_ids,
    unsigned in_flight = kFlowListsInFlight,
    const std::function<void(std::size_t index)>& on_read = {});
// The same for the artifacts of another kind ("ScriptCollection", ...).
std::vector<PackageFlowList> read_package_artifact_lists(
    IntegrationPackageClient& client, const std::vector<std::string>& package_ids,
    const std::string& artifact_type, unsigned in_flight = kFlowListsInFlight,
    const std::function<void(std::size_t index)>& on_read = {});

}  // namespace tarnwick
