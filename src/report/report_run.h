#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "core/bounded_run.h"
#include "records/analysis_memory.h"
#include "report/report.h"
#include "report/report_options.h"
#include "tenant/artifact_client.h"
#include "tenant/integration_package_client.h"

namespace tarnwick::report {

// The flows that the options select, in package order, then flow order: every flow of the
// tenant (packages without an id left out, of one id only the first), the flows of the named
// packages, or the named flows. A package whose flow list cannot be read, or a named flow that
// cannot be read, becomes an entry holding that failure. Flow lists are read as the window reads
// them, at most kFlowListsInFlight (or `options.jobs` when fewer) at a time; named flows
// `options.jobs` at a time. Throws Error when the tenant's package list cannot be read.
std::vector<FlowReport> select_flows(IntegrationPackageClient& packages, ArtifactClient& artifacts,
                                     const ReportOptions& options);

// One flow's analysis from one read of its resource list and one download of its archive, or
// from the memory when it holds this saved version; a fresh analysis is handed to the memory.
// Throws Error when either read or the analysis fails.
FlowAnalysis analyse_flow(ArtifactClient& artifacts, const IntegrationDesigntimeArtifact& flow,
                          const AnalysisMemory& memory = {});

// Called once per analysed flow as it ends, never by two threads at once.
using ProgressCallback =
    std::function<void(std::size_t done, std::size_t total, const FlowReport& finished)>;

// Analyses every entry that has an artifact and no failure yet, `jobs` at a time over the one
// client; each result or failure goes into its own entry, so the order stays as it was.
void analyse_flows(ArtifactClient& artifacts, std::vector<FlowReport>& flows, unsigned jobs,
                   const ProgressCallback& progress = {}, const AnalysisMemory& memory = {});

// Reads every script collection of the tenant, whatever the selection, and resolves the analysed
// flows' references against them. Scripts are called unused only when `whole_tenant` (every
// flow was selected) and every flow was analysed. Never throws: what cannot be read is named in
// the failures.
SharedScriptReport resolve_shared_scripts(IntegrationPackageClient& packages,
                                          ArtifactClient& artifacts,
                                          const std::vector<FlowReport>& flows, bool whole_tenant,
                                          unsigned jobs,
                                          const AnalysisMemory& collection_memory = {});

}  // namespace tarnwick::report
