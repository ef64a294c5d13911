#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "report/report_run.h"
#include "report_tenant.h"

namespace tarnwick::report {
namespace {

using namespace std::chrono_literals;
using testkit::scripted_flow;
using Names = std::set<std::string>;

// Builds one OAuth2 client for the tenant's URLs, trusting the tenant's CA bundle, and shares it
// between the package and artifact clients. The short timeouts make a hung reply fail fast.
struct Clients {
    explicit Clients(testkit::ReportTenant& t) {
        HttpSessionOptions options;
        options.ca_bundle_path = t.tenant.ca_bundle_path();
        options.connect_timeout = 2s;
        options.stall_timeout = 2s;
        auto client = std::make_shared<OAuth2Client>(
            ConnectionSettings{t.tenant.base_url(), t.model.token_url(), "client", "secret"},
            options);
        packages = std::make_unique<IntegrationPackageClient>(client);
        artifacts = std::make_unique<ArtifactClient>(client);
    }
    std::unique_ptr<IntegrationPackageClient> packages;
    std::unique_ptr<ArtifactClient> artifacts;
};

// "package/flow" per entry, or "package/flow: failure" for an entry that failed.
std::vector<std::string> entries(const std::vector<FlowReport>& flows) {
    std::vector<std::string> shown;
    for (const FlowReport& entry : flows) {
        shown.push_back(entry.package_id + "/" + entry.flow_id +
                        (entry.error ? ": " + *entry.error : ""));
    }
    return shown;
}

// Builds fresh clients on each call, so one test can select several times with different options.
std::vector<FlowReport> selected(testkit::ReportTenant& t, ReportOptions options) {
    Clients clients(t);
    return select_flows(*clients.packages, *clients.artifacts, options);
}

TEST(ReportRun, RunsEveryTaskOnceAndNeverMoreThanTheLimitAtATime) {
    // Each limit runs 10 tasks. Every index must run exactly once, and the peak number in flight
    // must reach the limit but not pass it.
    for (unsigned limit : {1u, 3u, 4u}) {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<int> runs(10, 0);
        unsigned in_flight = 0;
        unsigned most = 0;
        run_bounded(runs.size(), limit, [&](std::size_t index) {
            std::unique_lock lock(mutex);
            // Counts this task as running and records the peak under the lock, so the wait
            // predicate below never reads a changing count.
            most = std::max(most, ++in_flight);
            ++runs[index];
            // Wakes the waiting tasks, so each sees the new peak and can end once the limit is
            // reached.
            changed.notify_all();
            // The first tasks wait for one another, so the pool must really run `limit` at once;
            // the time limit only stops a broken pool from hanging the test.
            changed.wait_for(lock, 10s, [&] { return most == limit; });
            --in_flight;
        });
        EXPECT_EQ(runs, std::vector<int>(10, 1));
        EXPECT_EQ(most, limit);
    }
    // With zero tasks, run_bounded must return without calling the task at all.
    int calls = 0;
    run_bounded(0, 4, [&](std::size_t) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(ReportRun, SelectsEveryFlowInPackageOrderAndReportsAPackageWhoseListFails) {
    testkit::ReportTenant t;
    // Flows are added Beta, Alpha, Beta, Gamma, so the packages first appear in the order Beta,
    // Alpha, Gamma.
    t.add_flows({scripted_flow("B1", "Beta", {}, {}), scripted_flow("A1", "Alpha", {}, {}),
                 scripted_flow("B2", "Beta", {}, {}), scripted_flow("G1", "Gamma", {}, {})});
    // Only Alpha's artifact list fails, with status 503.
    t.tenant.reply("GET", "/api/v1/IntegrationPackages('Alpha')/IntegrationDesigntimeArtifacts",
                   testkit::ScriptedReply{503, "{}"});

    const auto flows = selected(t, {});
    // Expects four entries: Beta's two flows, then one error entry in Alpha's place, then Gamma's
    // flow.
    ASSERT_EQ(flows.size(), 4u);
    EXPECT_EQ(entries({flows[0], flows[1], flows[3]}),
              (std::vector<std::string>{"Beta/B1", "Beta/B2", "Gamma/G1"}));
    // The failed package's entry has no flow id and no artifact, and its error names the HTTP
    // status.
    EXPECT_EQ(flows[2].package_id, "Alpha");
    EXPECT_TRUE(flows[2].flow_id.empty());
    EXPECT_FALSE(flows[2].artifact);
    EXPECT_NE(flows[2].error.value_or("").find("HTTP-Status 503"), std::string::npos);
}

TEST(ReportRun, SelectsNamedPackagesAndFlowsInTheOrderGiven) {
    testkit::ReportTenant t;
    t.add_flows({scripted_flow("A1", "Alpha", {}, {}), scripted_flow("B1", "Beta", {}, {}),
                 scripted_flow("B2", "Beta", {}, {})});

    ReportOptions by_package;
    // Nowhere is not on the tenant. It still gets an error entry in its given place, between
    // Beta's flows and Alpha's.
    by_package.package_ids = {"Beta", "Nowhere", "Alpha"};
    const auto packages = selected(t, by_package);
    ASSERT_EQ(packages.size(), 4u);
    EXPECT_EQ(entries({packages[0], packages[1], packages[3]}),
              (std::vector<std::string>{"Beta/B1", "Beta/B2", "Alpha/A1"}));
    EXPECT_EQ(packages[2].package_id, "Nowhere");
    EXPECT_TRUE(packages[2].error);

    ReportOptions by_flow;
    // Flow ids are looked up one by one. The missing one keeps its place and carries an error,
    // while found ones carry an artifact whose resources URI addresses version 1.0.0.
    by_flow.flow_ids = {"B2", "Missing", "A1"};
    const auto flows = selected(t, by_flow);
    ASSERT_EQ(flows.size(), 3u);
    EXPECT_EQ(entries({flows[0], flows[2]}), (std::vector<std::string>{"Beta/B2", "Alpha/A1"}));
    ASSERT_TRUE(flows[0].artifact);
    EXPECT_EQ(
        flows[0].artifact->resources_uri,
        t.tenant.url("/api/v1/IntegrationDesigntimeArtifacts(Id='B2',Version='1.0.0')/Resources"));
    EXPECT_EQ(flows[1].flow_id, "Missing");
    EXPECT_FALSE(flows[1].artifact);
    EXPECT_NE(flows[1].error.value_or("").find("Das Artefakt konnte nicht gelesen werden"),
              std::string::npos);
}

TEST(ReportRun, PlacesEachResultByItsEntryWhateverOrderTheAnalysesEndIn) {
    testkit::ReportTenant t;
    std::vector<testkit::ModelArtifact> model;
    // Six flows, F0 to F5, in package P, each with one used and one unused script.
    for (int index = 0; index < 6; ++index) {
        const std::string id = "F" + std::to_string(index);
        model.push_back(scripted_flow(id, "P", {id + ".groovy"}, {id + "-old.groovy"}));
    }
    t.add_flows(model);
    // The first flows answer last.
    t.delay_archive("F0", 300ms);
    t.delay_archive("F1", 150ms);
    // F3's archive fails. With four running at once and F0 and F1 slowed, completions arrive out
    // of entry order.
    t.fail_archive("F3");
    Clients clients(t);
    ReportOptions options;
    auto flows = select_flows(*clients.packages, *clients.artifacts, options);

    std::vector<std::string> finished;
    std::size_t last_total = 0;
    // The callback gets a running done count and the total. finished records the flow of each
    // callback in completion order.
    analyse_flows(*clients.artifacts, flows, 4,
                  [&](std::size_t done, std::size_t total, const FlowReport& entry) {
                      // done must rise by exactly one per callback, so no callback is skipped or
                      // counted twice, whatever order the analyses end in.
                      EXPECT_EQ(done, finished.size() + 1);
                      last_total = total;
                      finished.push_back(entry.flow_id);
                  });

    EXPECT_EQ(last_total, 6u);
    // Compared as sets, because the completion order is not fixed.
    EXPECT_EQ(Names(finished.begin(), finished.end()), (Names{"F0", "F1", "F2", "F3", "F4", "F5"}));
    for (int index = 0; index < 6; ++index) {
        const std::string id = "F" + std::to_string(index);
        SCOPED_TRACE(id);
        // Each result lands at its entry's own index, so flows keeps selection order.
        ASSERT_EQ(flows[index].flow_id, id);
        // The failed archive leaves the tenant's error message and no analysis, while the other
        // five flows are still analysed.
        if (id == "F3") {
            EXPECT_NE(flows[index].error.value_or("").find("archive store unavailable"),
                      std::string::npos);
            EXPECT_FALSE(flows[index].analysis);
            continue;
        }
        ASSERT_TRUE(flows[index].analysis) << flows[index].error.value_or("");
        EXPECT_EQ(flows[index].analysis->usage.used_resources, Names{id + ".groovy"});
        EXPECT_EQ(flows[index].analysis->usage.unused_resources, Names{id + "-old.groovy"});
    }
}

TEST(ReportRun, ReadsTheResourceListOnceAndKeepsEachNamesListedTypes) {
    testkit::ReportTenant t;
    // Main.groovy is used. Twice.txt is listed three times with two types, and no step names it,
    // so it counts as unused.
    testkit::ModelArtifact flow = scripted_flow("F", "P", {"Main.groovy"}, {});
    flow.resources.push_back({"Twice.txt", "xsd", ""});
    flow.resources.push_back({"Twice.txt", "groovy", ""});
    flow.resources.push_back({"Twice.txt", "xsd", ""});
    t.add_flows({flow});
    Clients clients(t);
    auto flows = select_flows(*clients.packages, *clients.artifacts, {});
    // Clears the requests made during selection, so only the analysis's own requests are counted.
    t.tenant.clear_requests();

    const FlowAnalysis analysis = analyse_flow(*clients.artifacts, *flows.at(0).artifact);

    // A name's types are kept once each, in first-seen order: xsd, groovy, xsd gives xsd, groovy.
    EXPECT_EQ(analysis.listed_types.at("Twice.txt"), (std::vector<std::string>{"xsd", "groovy"}));
    EXPECT_EQ(analysis.listed_types.at("Main.groovy"), std::vector<std::string>{"groovy"});
    EXPECT_EQ(analysis.usage.unused_resources, Names{"Twice.txt"});
    const auto requests = t.tenant.requests();
    // Expects exactly two GETs: the resource list once, then the archive.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].target.ends_with("/Resources"));
    EXPECT_EQ(requests[1].target, testkit::archive_target("F"));
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "GET");
    }
}

}  // namespace
}  // namespace tarnwick::report
