#include "findings/flow_report.h"

#include <algorithm>
#include <utility>

namespace tarnwick::report {

ReportSummary summarize(const Report& report) {
    ReportSummary summary;
    summary.flows = report.flows.size();
    for (const FlowReport& entry : report.flows) {
        if (entry.error || !entry.analysis) {
            ++summary.failed;
        } else if (entry.analysis->usage.unused_resources.empty()) {
            ++summary.clean;
        } else {
            ++summary.with_unused;
            summary.unused_resources += entry.analysis->usage.unused_resources.size();
        }
    }
    for (const BrokenReference& broken : report.shared_scripts.resolution.broken) {
        summary.broken_references += is_broken(broken.resolved.status) ? 1 : 0;
    }
    return summary;
}

FlowAnalysis flow_analysis(ResourceUsage usage, const std::vector<Resource>& listed) {
    FlowAnalysis analysis;
    analysis.usage = std::move(usage);
    for (const Resource& resource : listed) {
        std::vector<std::string>& types = analysis.listed_types[resource.name];
        if (resource.resource_type &&
            std::find(types.begin(), types.end(), *resource.resource_type) == types.end()) {
            types.push_back(*resource.resource_type);
        }
    }
    return analysis;
}

const std::vector<std::string>& types_of(const FlowAnalysis& analysis, const std::string& name) {
    static const std::vector<std::string> none;
    auto types = analysis.listed_types.find(name);
    return types == analysis.listed_types.end() ? none : types->second;
}

std::string flow_name(const FlowReport& entry) {
    return entry.artifact ? entry.artifact->name.value_or("") : "";
}

std::string flow_version(const FlowReport& entry) {
    return entry.artifact ? entry.artifact->version.value_or("") : "";
}

const std::vector<ResolvedReference>& shared_scripts_of(const Report& report,
                                                        const FlowReport& entry) {
    static const std::vector<ResolvedReference> none;
    const auto& flows = report.shared_scripts.resolution.flows;
    const auto found = flows.find(entry.flow_id);
    return found == flows.end() ? none : found->second;
}

}  // namespace tarnwick::report
