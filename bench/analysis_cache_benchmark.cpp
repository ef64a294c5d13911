// A tenant-wide analysis over the analysis cache, as tarnwick-report runs it (8 analyses in
// flight on one client) against the HTTPS stand-in tenant with every reply held back 20 ms:
// cold (empty cache), warm (nothing changed) and after one flow got a new version, at 2,000 and
// 10,000 flows. Counters: seconds of each run, of the listing alone and of the cold run's
// floor (requests x round trip / requests in flight + the analyses spread over the cores),
// archives downloaded by the last run, the process's peak resident memory and its resident
// memory before the runs (the stand-in tenant with its replies, in this process too). Run:
//   build/bench/bench/tarnwick_analysis_cache_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "analysis/resource_usage.h"
#include "flow_generator.h"
#include "report/report_run.h"
#include "storage/analysis_cache.h"
#include "support/tenant/stand_in_tenant.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using tarnwick::testkit::ScriptedReply;
using Clock = std::chrono::steady_clock;

constexpr int kFlowsPerPackage = 50;
constexpr auto kReplyDelay = 20ms;
constexpr unsigned kJobs = tarnwick::report::kDefaultJobs;

ScriptedReply late_reply(std::string body, std::string content_type = "application/json") {
    return ScriptedReply{200, std::move(body), std::move(content_type), {}, kReplyDelay};
}

Json odata_list(Json results) {
    return Json{{"d", {{"results", std::move(results)}}}};
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A memory figure of the process in MB: "VmHWM:" (the peak) or "VmRSS:" (now).
double memory_mb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            return std::stod(line.substr(field.size())) / 1024.0;
        }
    }
    return 0;
}

// A tenant of `flows` generated flows, kFlowsPerPackage to a package, all answered late.
struct SlowTenant {
    explicit SlowTenant(int flows) : flow(tarnwick::bench::generate_flow(8, 8 << 10)) {
        tenant.reply("POST", "/oauth/token", late_reply(R"({"access_token":"bench-token"})"));
        Json resources = Json::array();
        for (const std::string& name : flow.resource_names) {
            resources.push_back(
                Json{{"Name", name}, {"ResourceType", name.substr(name.rfind('.') + 1)}});
        }
        resource_list = odata_list(resources).dump();
        Json packages = Json::array();
        for (int package = 0; package * kFlowsPerPackage < flows; ++package) {
            const std::string package_id = "Package" + std::to_string(package);
            packages.push_back(Json{{"Id", package_id}, {"Name", package_id}});
            versions.emplace_back(kFlowsPerPackage, "1.0.0");
            list_package(package);
        }
        tenant.reply("GET", "/api/v1/IntegrationPackages", late_reply(odata_list(packages).dump()));
    }

    // Saves flow 0 of package 0 under a new version.
    void bump_one_version() {
        versions[0][0] = "1.0.1";
        list_package(0);
    }

    void list_package(int package) {
        const std::string package_id = "Package" + std::to_string(package);
        Json flows = Json::array();
        for (int index = 0; index < kFlowsPerPackage; ++index) {
            const std::string id = package_id + "_Flow" + std::to_string(index);
            const std::string& version = versions[package][index];
            const std::string self =
                "/api/v1/IntegrationDesigntimeArtifacts(Id='" + id + "',Version='" + version + "')";
            tenant.reply("GET", self + "/Resources", late_reply(resource_list));
            tenant.reply("GET", self + "/$value", late_reply(flow.archive, "application/zip"));
            flows.push_back(
                Json{{"Id", id},
                     {"Version", version},
                     {"PackageId", package_id},
                     {"Name", id},
                     {"CreatedAt", "1700000000000"},
                     {"ModifiedAt", "1700000000000"},
                     {"Resources", {{"__deferred", {{"uri", tenant.url(self + "/Resources")}}}}}});
        }
        tenant.reply(
            "GET",
            "/api/v1/IntegrationPackages('" + package_id + "')/IntegrationDesigntimeArtifacts",
            late_reply(odata_list(flows).dump()));
    }

    std::size_t downloads() const {
        std::size_t count = 0;
        for (const auto& request : tenant.requests()) {
            count += request.target.ends_with("/$value") ? 1 : 0;
        }
        return count;
    }

    tarnwick::bench::GeneratedFlow flow;
    std::string resource_list;
    std::vector<std::vector<std::string>> versions;
    tarnwick::testkit::StandInTenant tenant;
};

struct Run {
    double listing_s = 0;
    double total_s = 0;
    std::size_t downloads = 0;
};

Run run_once(SlowTenant& slow, const tarnwick::AnalysisMemory& memory, std::size_t flows) {
    slow.tenant.clear_requests();
    tarnwick::report::ReportOptions options;
    options.jobs = kJobs;
    tarnwick::HttpSessionOptions session;
    session.ca_bundle_path = slow.tenant.ca_bundle_path();
    const auto start = Clock::now();
    auto client = std::make_shared<tarnwick::OAuth2Client>(
        tarnwick::ConnectionSettings{slow.tenant.base_url(), slow.tenant.url("/oauth/token"),
                                     "bench", "bench-secret"},
        session);
    tarnwick::IntegrationPackageClient packages(client);
    tarnwick::ArtifactClient artifacts(client);
    auto selected = tarnwick::report::select_flows(packages, artifacts, options);
    Run run;
    run.listing_s = seconds_since(start);
    tarnwick::report::analyse_flows(artifacts, selected, options.jobs, {}, memory);
    run.total_s = seconds_since(start);
    for (const auto& entry : selected) {
        if (!entry.analysis) {
            throw std::runtime_error(entry.error.value_or("no analysis"));
        }
    }
    if (selected.size() != flows) {
        throw std::runtime_error("not every flow was selected");
    }
    run.downloads = slow.downloads();
    return run;
}

// CPU seconds of one analysis of the generated archive.
double analysis_seconds(const tarnwick::bench::GeneratedFlow& flow) {
    const auto start = Clock::now();
    constexpr int kRounds = 50;
    for (int round = 0; round < kRounds; ++round) {
        benchmark::DoNotOptimize(
            tarnwick::analyze_resource_usage(flow.archive, flow.resource_names));
    }
    return seconds_since(start) / kRounds;
}

void BM_CachedTenantRun(benchmark::State& state) {
    const auto flows = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        SlowTenant slow(static_cast<int>(flows));
        QTemporaryDir folder;
        auto cache = std::make_shared<tarnwick::AnalysisCache>(
            std::filesystem::path(folder.path().toStdString()) /
            tarnwick::AnalysisCache::kFileName);
        const tarnwick::AnalysisMemory memory =
            tarnwick::AnalysisCache::memory_of(cache, slow.tenant.base_url());

        // The stand-in tenant lives in this process: what it holds is counted apart.
        const double tenant_mb = memory_mb("VmRSS:");
        const Run cold = run_once(slow, memory, flows);
        const Run warm = run_once(slow, memory, flows);
        slow.bump_one_version();
        const Run changed = run_once(slow, memory, flows);

        const double cores = std::max(1u, std::thread::hardware_concurrency());
        const double round_trips = static_cast<double>(flows) * 2;  // resource list + archive
        const double floor =
            round_trips * std::chrono::duration<double>(kReplyDelay).count() / kJobs +
            static_cast<double>(flows) * analysis_seconds(slow.flow) / cores;
        state.counters["cold_s"] = cold.total_s;
        state.counters["cold_floor_s"] = floor;
        state.counters["cold_vs_floor"] = cold.total_s / floor;
        state.counters["warm_s"] = warm.total_s;
        state.counters["warm_listing_s"] = warm.listing_s;
        state.counters["changed_s"] = changed.total_s;
        state.counters["changed_listing_s"] = changed.listing_s;
        state.counters["changed_downloads"] = static_cast<double>(changed.downloads);
        state.counters["warm_downloads"] = static_cast<double>(warm.downloads);
        state.counters["peak_rss_mb"] = memory_mb("VmHWM:");
        state.counters["rss_before_runs_mb"] = tenant_mb;
    }
}
BENCHMARK(BM_CachedTenantRun)
    ->ArgName("flows")
    ->Arg(2000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
