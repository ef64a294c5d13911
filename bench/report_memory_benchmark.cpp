// Peak memory of the real tarnwick-report (its maximum resident set, from wait4) when the tenant
// sends replies that never end: the token reply, the package list, or the archives of eight
// flows analysed with --jobs 8. The tenant is a plain-HTTP stand-in on 127.0.0.1 that sends
// zeros until the report hangs up. Run:
//   build/bench/bench/tarnwick_report_memory_bench --benchmark_counters_tabular=true
// TARNWICK_REPORT=/path/to/tarnwick-report measures another build of the report.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/tenant/plain_http_server.h"

namespace {

using tarnwick::testkit::PlainHttpServer;
using tarnwick::testkit::PlainReply;
using tarnwick::testkit::PlainRequest;

// Eight flows match the --jobs 8 the report is started with, so all eight archive downloads can be
// in flight at once.
constexpr int kFlows = 8;

// The order gives the values 0, 1 and 2 that the benchmark's argument uses.
enum class Endless { token, listing, archives };

std::string flow_path(int index) {
    return "/api/v1/IntegrationDesigntimeArtifacts(Id='Flow" + std::to_string(index) +
           "',Version='1.0.0')";
}

// Routes on the exact request target. A reply built with true as its last field is an endless one.
// The token and package list replies are endless only in their own mode.
PlainReply answer(const PlainRequest& request, Endless endless, const std::string& base_url) {
    const std::string& target = request.target;
    if (target == "/oauth/token") {
        return endless == Endless::token ? PlainReply{200, {}, "application/json", true}
                                         : PlainReply{200, R"({"access_token":"bench-token"})"};
    }
    if (target == "/api/v1/IntegrationPackages") {
        return endless == Endless::listing
                   ? PlainReply{200, {}, "application/json", true}
                   : PlainReply{200, R"({"d":{"results":[{"Id":"Package","Name":"Package"}]}})"};
    }
    // The flow list is built by hand, with a comma before every entry except the first. Each
    // deferred uri uses base_url so the report asks this server for the resources.
    if (target == "/api/v1/IntegrationPackages('Package')/IntegrationDesigntimeArtifacts") {
        std::string flows;
        for (int index = 0; index < kFlows; ++index) {
            flows += std::string(index == 0 ? "" : ",") + R"({"Id":"Flow)" + std::to_string(index) +
                     R"(","Version":"1.0.0","PackageId":"Package","Name":"Flow",)" +
                     R"("Resources":{"__deferred":{"uri":")" + base_url + flow_path(index) +
                     R"(/Resources"}}})";
        }
        return PlainReply{200, R"({"d":{"results":[)" + flows + "]}}"};
    }
    if (target.ends_with("/Resources")) {
        return PlainReply{200, R"({"d":{"results":[]}})"};
    }
    // Archives are answered endlessly in every mode. The token and listing rows differ from the
    // archives row only in the earlier reply being endless as well.
    if (target.ends_with("/$value")) {
        return PlainReply{200, {}, "application/zip", true};
    }
    // Any other target gets a 404 with an error body.
    return PlainReply{404, R"({"error":{"message":{"value":"not here"}}})"};
}

std::string report_program() {
    const char* chosen = std::getenv("TARNWICK_REPORT");
    // TARNWICK_REPORT, when set, overrides the program path compiled in as
    // TARNWICK_REPORT_PROGRAM.
    return chosen != nullptr ? chosen : TARNWICK_REPORT_PROGRAM;
}

// Runs the report against the server and returns its peak resident set in bytes.
long peak_memory_of_report(const std::string& base_url, const std::filesystem::path& home) {
    // execve receives only these variables, so the child inherits none of the benchmark's own
    // environment.
    const std::vector<std::string> environment = {
        "HOME=" + home.string(),         "TARNWICK_LANG=en",
        "TARNWICK_BASE_URL=" + base_url, "TARNWICK_TOKEN_URL=" + base_url + "/oauth/token",
        "TARNWICK_CLIENT_ID=bench",      "TARNWICK_CLIENT_SECRET=bench-secret",
    };
    const std::string program = report_program();
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> arguments = {const_cast<char*>(program.c_str()),
                                        const_cast<char*>("--jobs"), const_cast<char*>("8"),
                                        nullptr};
        std::vector<char*> variables;
        for (const std::string& variable : environment) {
            variables.push_back(const_cast<char*>(variable.c_str()));
        }
        variables.push_back(nullptr);
        // Output is discarded so the report's messages do not mix with the benchmark table.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execve(program.c_str(), arguments.data(), variables.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 blocks until this child exits and fills usage with that child's figures alone.
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) {
        throw std::runtime_error("the report could not be run");
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        throw std::runtime_error("the report could not be started: " + program);
    }
    // On Linux ru_maxrss is in kilobytes, so multiplying by 1024 gives bytes.
    return usage.ru_maxrss * 1024;
}

void BM_ReportPeakMemory(benchmark::State& state) {
    const auto endless = static_cast<Endless>(state.range(0));
    // A home folder named after this process id, created before the runs and removed after them.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("tarnwick-memory-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    std::string base_url;
    // base_url is captured by reference because the address is known only once the server exists.
    // It is assigned before any report is started, so every answer sees it set.
    PlainHttpServer server([&base_url, endless](const PlainRequest& request) {
        return answer(request, endless, base_url);
    });
    base_url = server.base_url();
    long peak = 0;
    for (auto _ : state) {
        // Keeps the largest peak across iterations; with Iterations(1) that is the single run.
        peak = std::max(peak, peak_memory_of_report(base_url, home));
    }
    std::filesystem::remove_all(home);
    // Dividing by 1 << 20 gives MiB, so 52428800 bytes show as 50.
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
}
BENCHMARK(BM_ReportPeakMemory)
    ->ArgName("endless")  // 0 token reply, 1 package list, 2 archives of 8 flows
    ->Arg(static_cast<int>(Endless::token))
    ->Arg(static_cast<int>(Endless::listing))
    ->Arg(static_cast<int>(Endless::archives))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
