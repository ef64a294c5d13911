#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis/resource_usage.h"
#include "analysis/shared_script_resolution.h"
#include "records/integration_designtime_artifact.h"

namespace tarnwick::report {

// Exit codes of tarnwick-report.
inline constexpr int kExitDone = 0;
inline constexpr int kExitUnusedFound = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFailure = 3;

// One flow's analysis as the report shows it.
struct FlowAnalysis {
    ResourceUsage usage;
    // Resource name -> its listed types, each once, in the order of the resource list. A name
    // listed without a type has an empty list.
    std::map<std::string, std::vector<std::string>> listed_types;
};

// One entry of the report: a flow with its analysis or the failure that stopped it. A package
// whose flow list could not be read gives an entry without flow; a named flow that could not
// be read gives one without artifact.
struct FlowReport {
    std::string package_id;
    std::string flow_id;
    // The flow as the tenant lists it.
    IntegrationDesigntimeArtifactPtr artifact;
    std::optional<FlowAnalysis> analysis;
    std::optional<std::string> error;
};

// The tenant's script collections and the selected flows' references resolved against them.
struct SharedScriptReport {
    SharedScriptResolution resolution;
    // One text per collection list or archive that could not be read; references that would
    // need it are "unknown".
    std::vector<std::string> failures;
};

struct Report {
    // The tenant's base URL.
    std::string tenant;
    // The registered system, when the tenant came from the registry.
    std::optional<std::string> system;
    // When the run started, UTC in ISO 8601 ("2026-12-16T14:20:08Z").
    std::string time;
    // In package order, then flow order.
    std::vector<FlowReport> flows;
    SharedScriptReport shared_scripts;
};

}  // namespace tarnwick::report
