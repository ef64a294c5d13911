/*
 * Runs AnalyzeArtifactThread against a WorkerTenant whose model holds a small flow: its process
 * file names one script and not the other. The tests check the recorded progress log, the
 * delivered outcome and the requests the tenant received. An optional AnalysisMemory lets the
 * worker skip the tenant for a version it already holds, and one test traces when that memory is
 * read and written. Other tests cover a failing archive download and two workers whose runs
 * overlap.
 */
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "support/archive/archive_builder.h"
#include "workers/analyze_artifact_thread.h"
#include "workers/worker_tenant.h"

namespace tarnwick {
namespace {

using testkit::ModelArtifact;
using testkit::WorkerTenant;

// Builds a flow in P1 with two resources. The process file mentions only Used.groovy, so
// Stale.groovy should be found unused. Its archive entry "def y = 2" is 9 bytes, the size expected
// in unused_sizes below.
ModelArtifact small_flow(const std::string& id) {
    ModelArtifact flow = testkit::model_flow(id, "P1");
    flow.resources = {{"Used.groovy", "groovy", "def x = 1"}, {"Stale.groovy", "groovy", ""}};
    flow.archive_entries = {
        {"src/main/resources/scenarioflows/integrationflow/Main.iflw",
         "<bpmn2:definitions>script Used.groovy</bpmn2:definitions>"},
        {"src/main/resources/script/Used.groovy", "def x = 1"},
        {"src/main/resources/script/Stale.groovy", "def y = 2"},
    };
    return flow;
}

// Pairs the recorded signal log with the outcome, which is null when the worker ended without a
// result.
struct AnalysisRun {
    QStringList log;
    AnalysisOutcomePtr outcome;
};

AnalysisRun analyse(WorkerTenant& t, const IntegrationDesigntimeArtifactPtr& flow) {
    AnalyzeArtifactThread worker(t.artifact_client, flow);
    // value_or(nullptr) turns a run that delivered nothing, such as one ending in error, into a
    // null outcome.
    auto run = testkit::run_recorded<AnalysisOutcomePtr>(worker);
    return {run.log, run.result.value_or(nullptr)};
}

TEST(AnalyzeArtifactThread, DeliversTheHandedArtifactWithResourcesAndUsage) {
    WorkerTenant t;
    t.model.add_package({"P1", "Finance"});
    t.model.add_artifact(small_flow("Flow1"));
    const auto flow = t.listed_flow("P1", "Flow1");
    // Requests made while listing the flow are cleared, so only the analysis's requests are
    // counted.
    t.tenant.clear_requests();

    const AnalysisRun run = analyse(t, flow);

    EXPECT_EQ(run.log, QStringList({QStringLiteral("progress: Lade Ressourcen..."),
                                    QStringLiteral("progress: Analysiere Referenzen..."),
                                    QStringLiteral("finished")}));
    ASSERT_NE(run.outcome, nullptr);
    // Compares the shared pointers, so the outcome must carry the same object and not a copy.
    EXPECT_EQ(run.outcome->artifact, flow) << "the very record handed to the worker";
    EXPECT_EQ(run.outcome->resources.size(), 2u);
    EXPECT_EQ(run.outcome->references.used_resources, std::set<std::string>{"Used.groovy"});
    EXPECT_EQ(run.outcome->references.unused_resources, std::set<std::string>{"Stale.groovy"});
    // The resource list is read twice (once for the cards, once by the analysis), the archive
    // once.
    const auto requests = t.tenant.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(requests[0].target.ends_with("/Resources"));
    EXPECT_TRUE(requests[1].target.ends_with("/Resources"));
    EXPECT_TRUE(requests[2].target.ends_with("/$value"));
}

// A memory over a plain map, keyed by flow id and version.
struct MapMemory {
    std::map<std::string, std::string> documents;

    static std::string key(const IntegrationDesigntimeArtifact& flow) {
        return flow.id.value_or("") + "@" + flow.version.value_or("");
    }
    AnalysisMemory memory() {
        // The recall returns nullopt when no document is stored under the flow's key.
        return {[this](const IntegrationDesigntimeArtifact& flow) -> std::optional<std::string> {
                    const auto found = documents.find(key(flow));
                    return found == documents.end() ? std::nullopt : std::optional(found->second);
                },
                [this](const IntegrationDesigntimeArtifact& flow, const std::string& document) {
                    // The "Active" version is never stored, so a draft is read from the tenant on
                    // every run.
                    if (flow.version != "Active") {
                        documents[key(flow)] = document;
                    }
                }};
    }
};

TEST(AnalyzeArtifactThread, ARememberedVersionIsNotReadAgainUnlessARecallIsRefused) {
    WorkerTenant t;
    t.model.add_package({"P1", "Finance"});
    t.model.add_artifact(small_flow("Flow1"));
    ModelArtifact draft = small_flow("Draft1");
    draft.version = "Active";
    t.model.add_artifact(draft);
    const auto flow = t.listed_flow("P1", "Flow1");
    MapMemory memory;
    // Clears the request log first, so the returned count covers only this run.
    const auto run = [&](const IntegrationDesigntimeArtifactPtr& artifact, bool recall) {
        t.tenant.clear_requests();
        AnalyzeArtifactThread worker(t.artifact_client, artifact, memory.memory(), recall);
        auto recorded = testkit::run_recorded<AnalysisOutcomePtr>(worker);
        return std::make_pair(recorded.result.value_or(nullptr), t.tenant.requests().size());
    };

    // The first run reads from the tenant (3 requests) and stores one document.
    const auto [first, first_requests] = run(flow, true);
    EXPECT_EQ(first_requests, 3u);
    ASSERT_EQ(memory.documents.size(), 1u);

    const auto [again, again_requests] = run(flow, true);
    // With recall allowed, the second run is served from memory without any request, yet it must
    // give the same results.
    EXPECT_EQ(again_requests, 0u);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->artifact, flow);
    EXPECT_EQ(again->resources.size(), 2u);
    EXPECT_EQ(again->references.unused_resources, first->references.unused_resources);
    EXPECT_EQ(again->references.referenced_in, first->references.referenced_in);
    EXPECT_EQ(again->references.unused_sizes,
              (std::map<std::string, std::uint64_t>{{"Stale.groovy", 9}}));

    // With recall refused, the worker reads the tenant again even though a document is stored.
    EXPECT_EQ(run(flow, false).second, 3u) << "a re-analysis reads the tenant";
    EXPECT_EQ(run(t.listed_flow("P1", "Draft1"), true).second, 3u);
    EXPECT_EQ(run(t.listed_flow("P1", "Draft1"), true).second, 3u) << "a draft is never kept";
}

TEST(AnalyzeArtifactThread, FailedArchiveDownloadEndsWithErrorAfterBothProgressTexts) {
    WorkerTenant t;
    t.model.add_package({"P1", "Finance"});
    t.model.add_artifact(small_flow("Flow1"));
    const auto flow = t.listed_flow("P1", "Flow1");
    // The archive download fails with status 500 while the resource reads succeed.
    t.tenant.reply("GET",
                   "/api/v1/IntegrationDesigntimeArtifacts(Id='Flow1',Version='1.0.0')/$value",
                   testkit::ScriptedReply(500, "archive store down", "text/plain"));

    const AnalysisRun run = analyse(t, flow);

    // Both progress texts come before the error, so the failure happens after the analysis has
    // started.
    ASSERT_EQ(run.log.size(), 3) << run.log.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(run.log[0], QStringLiteral("progress: Lade Ressourcen..."));
    EXPECT_EQ(run.log[1], QStringLiteral("progress: Analysiere Referenzen..."));
    EXPECT_TRUE(run.log[2].startsWith(QStringLiteral("error: ")));
    EXPECT_EQ(run.outcome, nullptr);
}

TEST(AnalyzeArtifactThread, TwoOverlappingAnalysesBothDeliver) {
    WorkerTenant t;
    t.model.add_package({"P1", "Finance"});
    t.model.add_artifact(small_flow("Slow"));
    t.model.add_artifact(small_flow("Fast"));
    const auto slow = t.listed_flow("P1", "Slow");
    const auto fast = t.listed_flow("P1", "Fast");
    // The slow flow's archive comes late, so the second analysis ends first.
    const std::string slow_target =
        "/api/v1/IntegrationDesigntimeArtifacts(Id='Slow',Version='1.0.0')/$value";
    // Only the slow flow's archive answers after 300 ms.
    t.tenant.reply(
        "GET", slow_target,
        testkit::ScriptedReply(200, testkit::make_archive(small_flow("Slow").archive_entries),
                               "application/zip", {}, std::chrono::milliseconds(300)));
    AnalyzeArtifactThread first(t.artifact_client, slow);
    AnalyzeArtifactThread second(t.artifact_client, fast);
    QStringList delivered;
    for (AnalyzeArtifactThread* worker : {&first, &second}) {
        // Passing worker as context makes the lambda run in the thread the worker object belongs
        // to, so delivered is appended to in order of delivery.
        QObject::connect(worker, &AnalyzeArtifactThread::finished, worker,
                         [&delivered](const AnalysisOutcomePtr& outcome) {
                             delivered << QString::fromStdString(*outcome->artifact->id);
                         });
    }
    // first runs in its own thread while second is run to its end here. wait() then lets first
    // finish, and processEvents delivers its finished signal if it is still queued.
    first.start();
    testkit::run_to_end(second);
    first.wait();
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, QStringList({QStringLiteral("Fast"), QStringLiteral("Slow")}));
}

}  // namespace
}  // namespace tarnwick
