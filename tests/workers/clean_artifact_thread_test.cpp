#include <gtest/gtest.h>

#include "workers/clean_artifact_thread.h"
#include "workers/worker_tenant.h"

namespace tarnwick {
namespace {

using testing::ModelArtifact;
using testing::ModelResource;
using testing::RecordedRequest;
using testing::ScriptedReply;
using testing::WorkerTenant;

const std::string kResourcesPrefix =
    "/api/v1/IntegrationDesigntimeArtifacts(Id='Flow1',Version='Active')/$links/Resources(Name='";

using CleanupRun = testing::WorkerRun<CleanupResult>;

// A tenant holding the flow "Flow1" with the given resources (name, listed type).
struct CleanupTenant : WorkerTenant {
    explicit CleanupTenant(std::vector<ModelResource> resources,
                           std::vector<std::string> saved_versions = {"1.0.0"}) {
        model.add_package({"P1", "Finance"});
        ModelArtifact flow = testing::model_flow("Flow1", "P1");
        flow.resources = std::move(resources);
        flow.saved_versions = std::move(saved_versions);
        model.add_artifact(std::move(flow));
        record = listed_flow("P1", "Flow1");
        tenant.clear_requests();
    }

    CleanupRun clean(std::set<std::string> names,
                     std::optional<VersionConfig> versions = VersionConfig{"1.0.1", "1.0.2"},
                     std::map<std::string, std::string> listed_types = {}) {
        CleanArtifactThread worker(artifact_client, record, std::move(names), std::move(versions),
                                   std::move(listed_types));
        return testing::run_recorded<CleanupResult>(worker);
    }

    std::vector<RecordedRequest> writes() const {
        std::vector<RecordedRequest> writes;
        for (const RecordedRequest& request : tenant.requests()) {
            if (request.method == "POST" || request.method == "DELETE") {
                writes.push_back(request);
            }
        }
        return writes;
    }

    std::vector<std::string> resources_left() const {
        std::vector<std::string> names;
        const auto flow = model.artifact("Flow1");
        for (const ModelResource& resource : flow->resources) {
            names.push_back(resource.name);
        }
        return names;
    }

    IntegrationDesigntimeArtifactPtr record;
};

TEST(CleanArtifactThread, RefusedBackupDeletesNothingAndNeverFinishes) {
    CleanupTenant t({{"Old.groovy", "groovy", ""}}, {"1.0.0", "1.0.1"});

    const CleanupRun run = t.clean({"Old.groovy"});

    EXPECT_EQ(
        run.log,
        QStringList({QStringLiteral("progress: Erstelle Backup-Version 1.0.1..."),
                     QStringLiteral("error: Fehler beim Erstellen der Backup-Version: "
                                    "Error saving as version: Version 1.0.1 already exists")}));
    EXPECT_FALSE(run.result.has_value());
    for (const RecordedRequest& write : t.writes()) {
        EXPECT_NE(write.method, "DELETE") << write.target;
    }
    EXPECT_EQ(t.resources_left(), std::vector<std::string>{"Old.groovy"});
}

TEST(CleanArtifactThread, FailedDeletionsAreReportedAndTheRunGoesOn) {
    // B.groovy and D.wsdl are not on the tenant: their deletions fail.
    CleanupTenant t({{"A.groovy", "groovy", ""}, {"C.xsd", "xsd", ""}, {"E.mmap", "mmap", ""}});
    const CleanupRun run = t.clean({"A.groovy", "B.groovy", "C.xsd", "D.wsdl", "E.mmap"});

    ASSERT_EQ(run.log.size(), 12) << run.log.join(QLatin1Char('|')).toStdString();
    const QStringList expected_start = {
        QStringLiteral("progress: Erstelle Backup-Version 1.0.1..."),
        QStringLiteral("progress: Backup-Version 1.0.1 erstellt"),
        QStringLiteral("progress: Lösche A.groovy..."),
        QStringLiteral("progress: Lösche B.groovy..."),
    };
    EXPECT_EQ(run.log.mid(0, 4), expected_start);
    EXPECT_TRUE(run.log[4].startsWith(
        QStringLiteral("error: Fehler bei B.groovy: Error deleting resource: ")));
    EXPECT_EQ(run.log[5], QStringLiteral("progress: Lösche C.xsd..."));
    EXPECT_EQ(run.log[6], QStringLiteral("progress: Lösche D.wsdl..."));
    EXPECT_TRUE(run.log[7].startsWith(
        QStringLiteral("error: Fehler bei D.wsdl: Error deleting resource: ")));
    EXPECT_EQ(run.log.mid(8),
              QStringList({QStringLiteral("progress: Lösche E.mmap..."),
                           QStringLiteral("progress: Erstelle neue Version 1.0.2..."),
                           QStringLiteral("progress: Version 1.0.2 erstellt"),
                           QStringLiteral("finished")}));
    ASSERT_TRUE(run.result.has_value());
    EXPECT_TRUE(run.result->backup_created);
    EXPECT_EQ(run.result->deleted_count, 3);
    EXPECT_TRUE(run.result->new_version_created);
    EXPECT_EQ(run.result->backup_version, "1.0.1");
    EXPECT_EQ(run.result->new_version, "1.0.2");
    EXPECT_TRUE(t.resources_left().empty());
    EXPECT_EQ(t.model.artifact("Flow1")->saved_versions,
              (std::vector<std::string>{"1.0.0", "1.0.1", "1.0.2"}));
}

TEST(CleanArtifactThread, NoNewVersionWhenEveryDeletionFails) {
    CleanupTenant t({});
    const CleanupRun run = t.clean({"Gone.groovy", "Lost.xsd"});

    ASSERT_TRUE(run.result.has_value());
    EXPECT_TRUE(run.result->backup_created);
    EXPECT_EQ(run.result->deleted_count, 0);
    EXPECT_FALSE(run.result->new_version_created);
    EXPECT_EQ(run.result->new_version, std::nullopt);
    EXPECT_EQ(run.log.filter(QStringLiteral("error: ")).size(), 2);
    const auto writes = t.writes();
    EXPECT_EQ(std::count_if(writes.begin(), writes.end(),
                            [](const RecordedRequest& r) { return r.method == "POST"; }),
              1);
}

TEST(CleanArtifactThread, FailedNewVersionIsReportedThenFinishes) {
    CleanupTenant t({{"Old.groovy", "groovy", ""}});
    t.tenant.reply(
        "POST",
        "/api/v1/IntegrationDesigntimeArtifactSaveAsVersion?Id='Flow1'&SaveAsVersion='1.0.2'",
        ScriptedReply(500, "boom", "text/plain"));

    const CleanupRun run = t.clean({"Old.groovy"});

    ASSERT_GE(run.log.size(), 2);
    EXPECT_EQ(run.log[run.log.size() - 2],
              QStringLiteral("error: Fehler beim Erstellen der neuen Version: "
                             "Unexpected response status: 500"));
    EXPECT_EQ(run.log.last(), QStringLiteral("finished"));
    ASSERT_TRUE(run.result.has_value());
    EXPECT_TRUE(run.result->backup_created);
    EXPECT_EQ(run.result->deleted_count, 1);
    EXPECT_FALSE(run.result->new_version_created);
    EXPECT_EQ(run.result->new_version, std::nullopt);
}

TEST(CleanArtifactThread, EmptyCollectionSavesOnlyTheBackup) {
    CleanupTenant t({{"Kept.groovy", "groovy", ""}});
    const CleanupRun run = t.clean({});

    EXPECT_EQ(run.log, QStringList({QStringLiteral("progress: Erstelle Backup-Version 1.0.1..."),
                                    QStringLiteral("progress: Backup-Version 1.0.1 erstellt"),
                                    QStringLiteral("finished")}));
    ASSERT_TRUE(run.result.has_value());
    EXPECT_EQ(run.result->deleted_count, 0);
    EXPECT_FALSE(run.result->new_version_created);
    EXPECT_EQ(t.writes().size(), 1u);
}

TEST(CleanArtifactThread, WithoutVersionsOnlyDeletesWithTheWindowsToken) {
    CleanupTenant t({{"README", "", ""}, {"Old.groovy", "groovy", ""}});
    t.artifact_client->_fetch_csrf_token();  // the window's fetch before the start
    const auto token = t.oauth_client->headers().value("X-CSRF-TOKEN");
    ASSERT_TRUE(token.has_value());

    const CleanupRun run = t.clean({"README", "Old.groovy"}, std::nullopt);

    ASSERT_TRUE(run.result.has_value());
    EXPECT_EQ(run.result->deleted_count, 2) << run.log.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(run.result->backup_created);
    EXPECT_EQ(run.result->backup_version, std::nullopt);
    EXPECT_EQ(run.result->new_version, std::nullopt);
    const auto writes = t.writes();
    ASSERT_EQ(writes.size(), 2u);
    for (const RecordedRequest& write : writes) {
        EXPECT_EQ(write.method, "DELETE");
        EXPECT_EQ(write.header("x-csrf-token"), token);
    }
    // A name without extension goes out with the empty type.
    EXPECT_EQ(writes[1].target, kResourcesPrefix + "README',ResourceType='')");
}

TEST(CleanArtifactThread, DeletesUnderTheListedTypeAndFallsBackToTheExtension) {
    // The tenant lists a script ending in .gsh as type groovy and an .xsl as xslt.
    const std::vector<ModelResource> listed = {{"Helpers.gsh", "groovy", ""},
                                               {"Style.xsl", "xslt", ""}};

    CleanupTenant with_types(listed);
    const CleanupRun typed =
        with_types.clean({"Helpers.gsh", "Style.xsl"}, VersionConfig{"1.0.1", "1.0.2"},
                         {{"Helpers.gsh", "groovy"}, {"Style.xsl", "xslt"}});
    ASSERT_TRUE(typed.result.has_value());
    EXPECT_EQ(typed.result->deleted_count, 2);
    EXPECT_TRUE(with_types.resources_left().empty());

    // Without listed types the extension rule applies, which this tenant does not accept.
    CleanupTenant without_types(listed);
    const CleanupRun fallback = without_types.clean({"Helpers.gsh", "Style.xsl"});
    ASSERT_TRUE(fallback.result.has_value());
    EXPECT_EQ(fallback.result->deleted_count, 0);
    EXPECT_EQ(without_types.resources_left().size(), 2u);
    EXPECT_EQ(without_types.writes()[1].target,
              kResourcesPrefix + "Helpers.gsh',ResourceType='gsh')");
}

}  // namespace
}  // namespace tarnwick
