/*
 * Chooses the flows a report covers, analyses them in parallel and resolves their shared-script
 * references against the tenant's script collections. select_flows takes one of three paths: named
 * flows, named packages, or every package. It yields FlowReport entries, some of which already
 * hold a failure. analyse_flows then fills `analysis` or `error` only in entries that have an
 * artifact and no error, and resolve_shared_scripts reads what those entries hold, so the calls
 * run in that order. Worker failures become text through failure_of, so one bad flow or package
 * never stops the others.
 */
#include "report/report_run.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <optional>

#include "core/error.h"
#include "core/failure_text.h"
#include "core/translated.h"
#include "tenant/package_flow_lists.h"
#include "tenant/remembered_analysis.h"
#include "tenant/script_collections.h"

namespace tarnwick::report {
namespace {

// Runs `action` and gives the failure's text, or none when it succeeded.
template <typename Action>
std::optional<std::string> failure_of(Action&& action) {
    try {
        action();
        return std::nullopt;
    } catch (...) {
        // catch (...) takes exceptions of any type, so a worker never lets one escape into
        // run_bounded; failure_text turns the caught exception into the message.
        return failure_text(std::current_exception());
    }
}

IntegrationDesigntimeArtifactPtr read_named_flow(ArtifactClient& artifacts,
                                                 const std::string& flow_id) {
    const Json reply = artifacts.get_artifact_versions(flow_id);
    // A reply that is not an object, or that has no "d" member, ends up as reply.end() and is
    // reported as holding no artifact.
    const auto data = reply.is_object() ? reply.find("d") : reply.end();
    if (data == reply.end() || !data->is_object()) {
        throw Error(filled(QCoreApplication::translate(
            "Report", "Die Antwort des Tenants enthält kein Artefakt")));
    }
    return std::make_shared<const IntegrationDesigntimeArtifact>(*data);
}

std::vector<FlowReport> select_named_flows(ArtifactClient& artifacts,
                                           const ReportOptions& options) {
    // The vector is sized before the workers start, so each worker writes only the entry at its
    // own index: no lock is needed, and the entries keep the order of `flow_ids`.
    std::vector<FlowReport> entries(options.flow_ids.size());
    run_bounded(entries.size(), options.jobs, [&](std::size_t index) {
        FlowReport& entry = entries[index];
        entry.flow_id = options.flow_ids[index];
        auto failure = failure_of([&] {
            entry.artifact = read_named_flow(artifacts, entry.flow_id);
            // A flow without a package id gets an empty package_id.
            entry.package_id = entry.artifact->package_id.value_or("");
        });
        // Setting `error` is what makes analyse_flows skip this entry later.
        if (failure) {
            entry.error = filled(QCoreApplication::translate(
                                     "Report", "Das Artefakt konnte nicht gelesen werden: %1"),
                                 *failure);
        }
    });
    return entries;
}

std::vector<std::string> every_package_id(IntegrationPackageClient& packages) {
    std::vector<IntegrationPackagePtr> listed;
    try {
        listed = packages.get_integration_packages_list();
    } catch (const std::exception& error) {
        throw Error(filled(QCoreApplication::translate(
                               "Report", "Die Package-Liste konnte nicht gelesen werden: %1"),
                           error.what()));
    }
    std::vector<std::string> ids;
    for (const IntegrationPackagePtr& package : listable_packages(listed)) {
        // The dereference relies on listable_packages leaving out packages that have no id.
        ids.push_back(*package->id);
    }
    return ids;
}

std::vector<FlowReport> select_package_flows(IntegrationPackageClient& packages,
                                             const std::vector<std::string>& package_ids,
                                             unsigned jobs) {
    // `listed` runs parallel to `package_ids`, so index i below belongs to package i. The window
    // is the smaller of `jobs` and kFlowListsInFlight.
    std::vector<PackageFlowList> listed =
        read_package_flow_lists(packages, package_ids, std::min(jobs, kFlowListsInFlight));

    std::vector<FlowReport> entries;
    for (std::size_t index = 0; index < package_ids.size(); ++index) {
        // A package whose list failed becomes one entry with an empty flow id, no artifact and the
        // failure text; analyse_flows skips it because it has no artifact.
        if (listed[index].failure) {
            entries.push_back(
                {package_ids[index],
                 {},
                 nullptr,
                 std::nullopt,
                 filled(
                     QCoreApplication::translate(
                         "Report", "Die Artefakte des Packages konnten nicht gelesen werden: %1"),
                     failure_text(listed[index].failure))});
            continue;
        }
        for (IntegrationDesigntimeArtifactPtr& flow : listed[index].flows) {
            // The id is copied out before `flow` is moved into the entry; a flow without an id
            // gets an empty flow_id.
            std::string flow_id = flow->id.value_or("");
            entries.push_back(
                {package_ids[index], std::move(flow_id), std::move(flow), std::nullopt, {}});
        }
    }
    return entries;
}

}  // namespace

std::vector<FlowReport> select_flows(IntegrationPackageClient& packages, ArtifactClient& artifacts,
                                     const ReportOptions& options) {
    // Named flows win; the options never carry both lists.
    if (!options.flow_ids.empty()) {
        return select_named_flows(artifacts, options);
    }
    const std::vector<std::string> package_ids =
        options.package_ids.empty() ? every_package_id(packages) : options.package_ids;
    return select_package_flows(packages, package_ids, options.jobs);
}

FlowAnalysis analyse_flow(ArtifactClient& artifacts, const IntegrationDesigntimeArtifact& flow,
                          const AnalysisMemory& memory) {
    // A remembered analysis skips both tenant reads.
    if (auto remembered = recall_analysis(memory, flow)) {
        return flow_analysis(std::move(remembered->usage), remembered->resources);
    }
    const std::vector<Resource> listed = artifacts.get_resources(flow.resources_uri);
    ResourceUsage usage = artifacts.find_unused_resources(flow, listed);
    // The fresh result goes to the memory before it is returned, so a later run can recall it;
    // with the default empty memory nothing is kept.
    keep_analysis(memory, flow, listed, usage);
    return flow_analysis(std::move(usage), listed);
}

void analyse_flows(ArtifactClient& artifacts, std::vector<FlowReport>& flows, unsigned jobs,
                   const ProgressCallback& progress, const AnalysisMemory& memory) {
    // `pending` maps run_bounded's positions to entry indices, so only eligible entries use up job
    // slots and `total` counts only them.
    std::vector<std::size_t> pending;
    for (std::size_t index = 0; index < flows.size(); ++index) {
        if (flows[index].artifact && !flows[index].error) {
            pending.push_back(index);
        }
    }
    std::mutex progress_mutex;
    std::size_t done = 0;
    run_bounded(pending.size(), jobs, [&](std::size_t position) {
        FlowReport& entry = flows[pending[position]];
        // On success failure_of gives none, so `error` stays empty while `analysis` is filled.
        entry.error =
            failure_of([&] { entry.analysis = analyse_flow(artifacts, *entry.artifact, memory); });
        if (progress) {
            // `done` is counted under the same lock as the call, so the counts are distinct and
            // rise with each call. With three pending flows the calls get 1, 2 and 3, in the order
            // the flows finish.
            std::lock_guard lock(progress_mutex);
            progress(++done, pending.size(), entry);
        }
    });
}

SharedScriptReport resolve_shared_scripts(IntegrationPackageClient& packages,
                                          ArtifactClient& artifacts,
                                          const std::vector<FlowReport>& flows, bool whole_tenant,
                                          unsigned jobs, const AnalysisMemory& collection_memory) {
    SharedScriptReport report;
    ScriptCollectionListing listing;
    // Collections are read across every package whatever the selection, because a flow may use a
    // collection from any package; the Error that every_package_id throws is caught here as well.
    const auto listing_failure = failure_of([&] {
        listing = read_script_collections(packages, artifacts, every_package_id(packages),
                                          std::min(jobs, kFlowListsInFlight), collection_memory);
    });
    if (listing_failure) {
        // A failed listing is marked incomplete, so the resolution never calls a script unused on
        // partial knowledge.
        listing.complete = false;
        report.failures.push_back(*listing_failure);
    }
    report.failures.insert(report.failures.end(), listing.failures.begin(), listing.failures.end());

    std::vector<FlowSharedScripts> analysed;
    // Starts from `whole_tenant` and falls to false as soon as any entry lacks an analysis or
    // holds an error.
    bool every_flow_analysed = whole_tenant;
    for (const FlowReport& entry : flows) {
        if (!entry.analysis || entry.error) {
            every_flow_analysed = false;
            continue;
        }
        analysed.push_back({entry.package_id, entry.flow_id,
                            entry.artifact ? entry.artifact->name.value_or("") : "",
                            entry.analysis->usage.shared_scripts});
    }
    // The tarnwick:: qualification calls the namespace-level resolver rather than this function of
    // the same name.
    report.resolution = tarnwick::resolve_shared_scripts(listing.collections, listing.complete,
                                                         analysed, every_flow_analysed);
    return report;
}

}  // namespace tarnwick::report
