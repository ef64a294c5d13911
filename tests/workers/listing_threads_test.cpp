/*
 * Tests the listing workers against the scripted tenant. LoadPackagesWithArtifactsThread reads the
 * package list, then each package's flow list with a bounded number of reads in flight. It
 * delivers one snapshot: all usable packages, the packages that have flows, and a cache of flow
 * lists in package order. A failed flow list counts as empty, but a failed package list ends the
 * run with an error and no snapshot. LoadArtifactsThread reads one package's flows, and
 * package_progress_text builds the progress line with the name cut to thirty code points.
 */
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "workers/listing_threads.h"
#include "workers/worker_tenant.h"

namespace tarnwick {
namespace {

using testkit::WorkerTenant;

// Substitutes "?" for a missing id so that such a package still shows up in a comparison.
std::vector<std::string> ids_of(const std::vector<IntegrationPackagePtr>& packages) {
    std::vector<std::string> ids;
    for (const auto& package : packages) {
        ids.push_back(package->id.value_or("?"));
    }
    return ids;
}

struct ListingRun {
    QStringList entries;
    ListingSnapshotPtr snapshot;
};

// Uses kFlowListsInFlight unless a test asks for another limit. A run that delivered no result
// yields a null snapshot.
ListingRun load_listing(WorkerTenant& t, unsigned in_flight = kFlowListsInFlight) {
    LoadPackagesWithArtifactsThread worker(t.package_client, in_flight);
    auto run = testkit::run_recorded<ListingSnapshotPtr>(worker);
    return {run.log, run.result.value_or(nullptr)};
}

// With no packages the worker still finishes and delivers a non-null snapshot whose three parts
// are empty.
TEST(LoadPackagesWithArtifactsThread, TenantWithoutPackagesDeliversEmptySnapshot) {
    WorkerTenant t;
    const auto [log, snapshot] = load_listing(t);

    EXPECT_EQ(log, QStringList(
                       {QStringLiteral("progress: Lade Packages..."), QStringLiteral("finished")}));
    ASSERT_NE(snapshot, nullptr);
    EXPECT_TRUE(snapshot->packages.empty());
    EXPECT_TRUE(snapshot->all_packages.empty());
    EXPECT_TRUE(snapshot->artifacts_cache.empty());
}

// Four packages: one with two flows, one with a failing list, one with one flow and a long name,
// and one with none. packages keeps only P1 and P3, while all_packages and the cache keep all
// four.
TEST(LoadPackagesWithArtifactsThread, ReportsEachPackageAndCountsFailedListsAsEmpty) {
    WorkerTenant t;
    // Ä takes two bytes in UTF-8 but counts as one code point, so the progress line keeps Ä and 29
    // digits before the dots.
    const std::string long_name = "Ä123456789012345678901234567890123456789";  // 40 code points
    for (const auto& [id, name] : {std::pair<std::string, std::string>{"P1", "Finance"},
                                   {"P2", "Sales"},
                                   {"P3", long_name},
                                   {"P4", "Empty"}}) {
        t.model.add_package({id, name});
    }
    t.model.add_artifact(testkit::model_flow("F1", "P1"));
    t.model.add_artifact(testkit::model_flow("F2", "P1"));
    t.model.add_artifact(testkit::model_flow("F9", "P2"));
    t.model.add_artifact(testkit::model_flow("F3", "P3"));
    t.fail_flows("P2", 500);

    const auto [log, snapshot] = load_listing(t);

    EXPECT_EQ(log, QStringList({QStringLiteral("progress: Lade Packages..."),
                                QStringLiteral("progress: Lade Artefakte (1/4): Finance..."),
                                QStringLiteral("progress: Lade Artefakte (2/4): Sales..."),
                                QStringLiteral("progress: Lade Artefakte (3/4): "
                                               "Ä12345678901234567890123456789..."),
                                QStringLiteral("progress: Lade Artefakte (4/4): Empty..."),
                                QStringLiteral("finished")}));
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(ids_of(snapshot->all_packages), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(ids_of(snapshot->packages), (std::vector<std::string>{"P1", "P3"}));

    const auto& entries = snapshot->artifacts_cache.entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].first, "P1");
    EXPECT_EQ(entries[0].second.size(), 2u);
    EXPECT_EQ(entries[1].first, "P2");
    EXPECT_TRUE(entries[1].second.empty()) << "a failed flow list counts as empty";
    EXPECT_EQ(entries[2].second.size(), 1u);
    EXPECT_TRUE(entries[3].second.empty());
    // One request for the list and one per package, nothing more.
    EXPECT_EQ(t.tenant.requests().size(), 1u + 1u + 4u);  // token, list, four packages
    // Flows keep the tenant's order within a package.
    EXPECT_EQ(entries[0].second[1]->id, "F2");
}

// With a limit of 3, the peak of concurrent flow-list reads must be exactly 3. Although the
// replies arrive out of order, the progress lines and cache entries follow package order.
TEST(LoadPackagesWithArtifactsThread, ReadsFlowListsBoundedAtOnceAndKeepsPackageOrder) {
    // Later packages answer sooner, so the replies come in roughly the reverse order.
    const int count = 7;
    std::mutex mutex;
    int in_flight = 0;
    int most_in_flight = 0;
    WorkerTenant t;
    for (int number = 1; number <= count; ++number) {
        const std::string id = "P" + std::to_string(number);
        t.model.add_package({id, "Package " + std::to_string(number)});
        t.model.add_artifact(testkit::model_flow("F" + std::to_string(number), id));
    }
    t.tenant.set_fallback(
        [&, model = t.tenant.fallback()](const testkit::RecordedRequest& request) {
            const bool flow_list = request.target.ends_with("IntegrationDesigntimeArtifacts");
            if (flow_list) {
                const std::lock_guard lock(mutex);
                most_in_flight = std::max(most_in_flight, ++in_flight);
            }
            testkit::ScriptedReply reply = model(request);
            if (flow_list) {
                // The package number is the single digit after "('P", 1 to 7 here. P1 therefore
                // sleeps 180 ms and P7 not at all.
                const int number = request.target[request.target.find("('P") + 3] - '0';
                std::this_thread::sleep_for(std::chrono::milliseconds(30 * (count - number)));
                const std::lock_guard lock(mutex);
                --in_flight;
            }
            return reply;
        });

    const auto [log, snapshot] = load_listing(t, 3);

    // Exactly 3 shows both that the limit was reached and that it was never exceeded.
    EXPECT_EQ(most_in_flight, 3);
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(ids_of(snapshot->packages),
              (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P6", "P7"}));
    QStringList expected{QStringLiteral("progress: Lade Packages...")};
    for (int number = 1; number <= count; ++number) {
        expected << QStringLiteral("progress: Lade Artefakte (%1/7): Package %1...").arg(number);
        EXPECT_EQ(snapshot->artifacts_cache.entries()[number - 1].second.at(0)->id,
                  "F" + std::to_string(number));
    }
    expected << QStringLiteral("finished");
    EXPECT_EQ(log, expected);
}

// Package entries with no, null or empty id are dropped, and a repeated id keeps its first entry,
// so only two flow lists are read.
TEST(LoadPackagesWithArtifactsThread, SkipsPackagesWithoutIdAndKeepsTheFirstOfOneId) {
    WorkerTenant t;
    t.model.add_package({"P1", "First"});
    t.model.add_package({"P2", "Two"});
    t.model.add_artifact(testkit::model_flow("F1", "P1"));
    t.model.add_artifact(testkit::model_flow("F2", "P2"));
    t.tenant.reply("GET", "/api/v1/IntegrationPackages",
                   testkit::ScriptedReply(200, R"({"d":{"results":[
                       {"Id":"P1","Name":"First"}, {"Name":"No id"}, {"Id":null,"Name":"Null id"},
                       {"Id":"","Name":"Empty id"}, {"Id":"P1","Name":"Again P1"},
                       {"Id":"P2","Name":"Two"}]}})"));

    const auto [log, snapshot] = load_listing(t);

    EXPECT_EQ(log, QStringList({QStringLiteral("progress: Lade Packages..."),
                                QStringLiteral("progress: Lade Artefakte (1/2): First..."),
                                QStringLiteral("progress: Lade Artefakte (2/2): Two..."),
                                QStringLiteral("finished")}));
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(ids_of(snapshot->all_packages), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(snapshot->all_packages[0]->name, "First");
    EXPECT_EQ(ids_of(snapshot->packages), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(snapshot->artifacts_cache.size(), 2u);
    std::vector<std::string> flow_lists;
    for (const auto& request : t.tenant.requests()) {
        if (request.target.ends_with("IntegrationDesigntimeArtifacts")) {
            flow_lists.push_back(request.target);
        }
    }
    // Sorted because the reads run concurrently and may be sent in any order.
    std::sort(flow_lists.begin(), flow_lists.end());
    EXPECT_EQ(flow_lists, (std::vector<std::string>{
                              "/api/v1/IntegrationPackages('P1')/IntegrationDesigntimeArtifacts",
                              "/api/v1/IntegrationPackages('P2')/IntegrationDesigntimeArtifacts"}));
}

// The log holds no finished entry and the snapshot is null, since the flow lists are never read.
TEST(LoadPackagesWithArtifactsThread, FailingPackageListEndsWithErrorOnly) {
    WorkerTenant t;
    t.tenant.reply("GET", "/api/v1/IntegrationPackages",
                   testkit::ScriptedReply(503, "Service Unavailable", "text/plain"));
    const auto [log, snapshot] = load_listing(t);

    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("progress: Lade Packages..."));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("error: "))) << log[1].toStdString();
    EXPECT_EQ(snapshot, nullptr);
}

// P1 delivers its two flows, P2 an empty list with finished, and P3's 404 a single error entry
// with no finished.
TEST(LoadArtifactsThread, DeliversFlowsOrEmptyListOrError) {
    WorkerTenant t;
    for (const char* id : {"P1", "P2", "P3"}) {
        t.model.add_package({id, id});
    }
    t.model.add_artifact(testkit::model_flow("F1", "P1"));
    t.model.add_artifact(testkit::model_flow("F2", "P1"));
    t.fail_flows("P3", 404);

    // flows is only assigned when a result arrives, so after the failing call it still holds the
    // previous list.
    const auto load = [&t](const std::string& package_id, ArtifactList& flows) {
        LoadArtifactsThread worker(t.package_client, package_id);
        auto run = testkit::run_recorded<ArtifactList>(worker);
        if (run.result) {
            flows = *run.result;
        }
        return run.log;
    };
    ArtifactList flows;
    EXPECT_EQ(load("P1", flows), QStringList({QStringLiteral("finished")}));
    EXPECT_EQ(flows.size(), 2u);
    EXPECT_EQ(load("P2", flows), QStringList({QStringLiteral("finished")}));
    EXPECT_TRUE(flows.empty());
    const QStringList failed = load("P3", flows);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].startsWith(QStringLiteral("error: ")));
}

// The name is cut to thirty code points and always followed by three dots, so an empty name leaves
// only the dots.
TEST(PackageProgressText, CutsNamesAtThirtyCodePoints) {
    EXPECT_EQ(package_progress_text(2, 3, "Sales"),
              QStringLiteral("Lade Artefakte (2/3): Sales..."));
    EXPECT_EQ(package_progress_text(1, 1, ""), QStringLiteral("Lade Artefakte (1/1): ..."));
    // Characters outside the basic plane count as one code point each.
    const std::string emoji_name = "\U0001F600\U0001F600" + std::string(30, 'x');
    // Two emoji plus 30 x make 32 code points, so two x are dropped; counting UTF-16 units instead
    // would drop four.
    EXPECT_EQ(package_progress_text(1, 1, emoji_name),
              QStringLiteral("Lade Artefakte (1/1): ") +
                  QString::fromStdString("\U0001F600\U0001F600" + std::string(28, 'x')) +
                  QStringLiteral("..."));
}

}  // namespace
}  // namespace tarnwick
