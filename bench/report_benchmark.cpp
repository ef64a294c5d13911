// Times tarnwick-report's run (token, flow listing, analyses) over 100 flows on the HTTPS
// stand-in tenant, every reply held back 20 ms as a distant tenant would, with 1, 2, 4 and 8
// (the default) analyses in flight on the one client. Run:
//   build/bench/bench/tarnwick_report_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>

#include "flow_generator.h"
#include "report/report_run.h"
#include "support/tenant/stand_in_tenant.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using tarnwick::testkit::ScriptedReply;

// 100 flows across 10 packages give ten flows per package.
constexpr int kFlows = 100;
constexpr int kPackages = 10;
constexpr auto kReplyDelay = 20ms;

// Every reply is a 200 held back by kReplyDelay, so each request the report makes costs at least
// 20 ms.
ScriptedReply late_reply(std::string body, std::string content_type = "application/json") {
    return ScriptedReply{200, std::move(body), std::move(content_type), {}, kReplyDelay};
}

Json odata_list(Json results) {
    return Json{{"d", {{"results", std::move(results)}}}};
}

// A tenant of kPackages packages holding kFlows generated flows, all answered late.
struct SlowTenant {
    // Flows are dealt out round-robin: package p gets flows p, p+10, p+20 and so on. For example,
    // Package3 holds Flow3, Flow13, …, Flow93.
    SlowTenant() {
        tenant.reply("POST", "/oauth/token", late_reply(R"({"access_token":"bench-token"})"));
        Json packages = Json::array();
        for (int package = 0; package < kPackages; ++package) {
            const std::string package_id = "Package" + std::to_string(package);
            packages.push_back(Json{{"Id", package_id}, {"Name", package_id}});
            Json flows = Json::array();
            for (int index = package; index < kFlows; index += kPackages) {
                flows.push_back(add_flow("Flow" + std::to_string(index), package_id));
            }
            tenant.reply(
                "GET",
                "/api/v1/IntegrationPackages('" + package_id + "')/IntegrationDesigntimeArtifacts",
                late_reply(odata_list(flows).dump()));
        }
        tenant.reply("GET", "/api/v1/IntegrationPackages", late_reply(odata_list(packages).dump()));
    }

    // Registers the flow's resource list and archive replies, then returns the listing entry that
    // points at them.
    Json add_flow(const std::string& id, const std::string& package_id) {
        const std::string self =
            "/api/v1/IntegrationDesigntimeArtifacts(Id='" + id + "',Version='1.0.0')";
        const tarnwick::bench::GeneratedFlow flow = tarnwick::bench::generate_flow(20, 64 << 10);
        Json resources = Json::array();
        for (const std::string& name : flow.resource_names) {
            resources.push_back(
                Json{{"Name", name}, {"ResourceType", name.substr(name.rfind('.') + 1)}});
        }
        tenant.reply("GET", self + "/Resources", late_reply(odata_list(resources).dump()));
        tenant.reply("GET", self + "/$value", late_reply(flow.archive, "application/zip"));
        return Json{{"Id", id},
                    {"Version", "1.0.0"},
                    {"PackageId", package_id},
                    {"Name", id},
                    {"Resources", {{"__deferred", {{"uri", tenant.url(self + "/Resources")}}}}}};
    }

    tarnwick::testkit::StandInTenant tenant;
};

void BM_ReportRun(benchmark::State& state) {
    // Static, so the tenant and its generated flows are built once and shared by every jobs value.
    static SlowTenant slow;
    tarnwick::report::ReportOptions options;
    options.jobs = static_cast<unsigned>(state.range(0));
    tarnwick::HttpSessionOptions session;
    session.ca_bundle_path = slow.tenant.ca_bundle_path();
    std::size_t unused = 0;
    // Each iteration builds a new client, so the token request and listing are timed along with
    // the analyses.
    for (auto _ : state) {
        auto client = std::make_shared<tarnwick::OAuth2Client>(
            tarnwick::ConnectionSettings{slow.tenant.base_url(), slow.tenant.url("/oauth/token"),
                                         "bench", "bench-secret"},
            session);
        tarnwick::IntegrationPackageClient packages(client);
        tarnwick::ArtifactClient artifacts(client);
        auto flows = tarnwick::report::select_flows(packages, artifacts, options);
        tarnwick::report::analyse_flows(artifacts, flows, options.jobs);
        // Reset each iteration, so the counter shows the last run's count rather than a sum.
        unused = 0;
        for (const auto& flow : flows) {
            if (!flow.analysis) {
                throw std::runtime_error(flow.error.value_or("no analysis"));
            }
            unused += flow.analysis->usage.unused_resources.size();
        }
        if (flows.size() != kFlows) {
            throw std::runtime_error("not every flow was selected");
        }
    }
    // kIsIterationInvariantRate multiplies 100 by the iteration count and divides by elapsed time.
    // For example, 3 runs taking 6 s in all give 50 flows/s.
    state.counters["flows_per_s"] =
        benchmark::Counter(kFlows, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["unused"] = static_cast<double>(unused);
}
BENCHMARK(BM_ReportRun)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
