#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis/resource_usage.h"
#include "analysis/shared_script_resolution.h"
#include "records/integration_designtime_artifact.h"
#include "records/resource.h"

namespace tarnwick::report {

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

struct ReportSummary {
    std::size_t flows = 0;
    std::size_t with_unused = 0;
    // Unused resource names over all flows.
    std::size_t unused_resources = 0;
    std::size_t clean = 0;
    std::size_t failed = 0;
    // References to a script or a script collection that is not there (unknown ones not counted).
    std::size_t broken_references = 0;
};

ReportSummary summarize(const Report& report);

// The analysis of a flow from its usage and the resource list it rests on.
FlowAnalysis flow_analysis(ResourceUsage usage, const std::vector<Resource>& listed);

// The listed types of a resource; none for a name the list did not hold.
const std::vector<std::string>& types_of(const FlowAnalysis& analysis, const std::string& name);
// The entry's flow name and listed version; empty without an artifact.
std::string flow_name(const FlowReport& entry);
std::string flow_version(const FlowReport& entry);
// The entry's references to script collections with their status; none for an entry that was
// not analysed.
const std::vector<ResolvedReference>& shared_scripts_of(const Report& report,
                                                        const FlowReport& entry);

}  // namespace tarnwick::report
