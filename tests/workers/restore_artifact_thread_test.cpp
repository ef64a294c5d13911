/*
 * Drives RestoreArtifactThread against a tenant on which a flow was backed up, cleaned of one
 * script and saved again. The tests check the signals the worker emits, the exact order of its
 * requests, and the state it leaves on the tenant. On success it downloads the backup archive,
 * checks the flow's active version and that the target number is still free, uploads the archive
 * and saves a new version. Each failure case checks that the single error names the state the flow
 * is left in, and that nothing is posted unless the content was uploaded. If a gateway fails after
 * the upload, the outcome is unknown and the worker reads the flow back.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include <nlohmann/json.hpp>

#include "support/archive/archive_builder.h"
#include "workers/restore_artifact_thread.h"
#include "workers/worker_tenant.h"

namespace tarnwick {
namespace {

using testkit::ModelArtifact;
using testkit::ModelEntries;
using testkit::RecordedRequest;
using testkit::ScriptedReply;
using testkit::WorkerTenant;

// Common prefix of the flow's request targets; each expectation appends the quoted version and the
// closing parenthesis.
const std::string kFlow = "/api/v1/IntegrationDesigntimeArtifacts(Id='Flow1',Version=";

// "Flow1" at 1.0.0 with a flow file and two scripts, one of them unused; cleaned once on the
// tenant: backup 1.0.0.backup, Old.groovy deleted, saved as 1.0.1.
struct CleanedTenant : WorkerTenant {
    // The state is built through the artifact client itself, so the model stores the backup's
    // content. Clearing the requests at the end leaves only the worker's own calls for sequence().
    CleanedTenant() {
        model.add_package({"P1", "Finance"});
        ModelArtifact flow = testkit::model_flow("Flow1", "P1");
        flow.name = "Bestellungen";
        flow.saved_versions = {"1.0.0"};
        flow.archive_entries = {
            {"src/main/resources/scenarioflows/integrationflow/Flow1.iflw", "script Used.groovy"},
            {"src/main/resources/script/Used.groovy", "def x = 1"},
            {"src/main/resources/script/Old.groovy", "def y = 2"},
        };
        flow.resources = testkit::listed_resources(flow.archive_entries);
        model.add_artifact(flow);
        // The backup is saved before the deletion, so it still holds Old.groovy, which the restore
        // is then expected to bring back.
        artifact_client->save_as_version("Flow1", "1.0.0.backup");
        artifact_client->delete_resource("Flow1", "Old.groovy", "groovy");
        artifact_client->save_as_version("Flow1", "1.0.1");
        // Snapshot of the backup version's content. It is compared with the uploaded archive and
        // with the flow after the restore.
        backup = model.artifact("Flow1")->saved_contents.at("1.0.0.backup");
        tenant.clear_requests();
    }

    // Runs the worker to restore 1.0.0.backup over the flow expected at 1.0.1, as new version
    // 1.0.2. SignalLog does not watch the aborted signal, so it is logged here, and its partial
    // result is copied out when the caller passes a target.
    testkit::WorkerRun<RestoreResult> restore(std::optional<RestoreResult>* aborted = nullptr) {
        RestoreArtifactThread worker(artifact_client, "Flow1", "1.0.1", "1.0.0.backup", "1.0.2");
        testkit::SignalLog log;
        QObject::connect(&worker, &RestoreArtifactThread::aborted, &log,
                         [&log, aborted](const RestoreResult& partial, const QString&) {
                             log.entries << QStringLiteral("aborted");
                             if (aborted != nullptr) {
                                 *aborted = partial;
                             }
                         });
        RestoreResult result;
        log.watch(worker, result);
        log.watch_progress(worker);
        testkit::run_to_end(worker);
        testkit::WorkerRun<RestoreResult> run;
        run.log = log.entries;
        // The result is set only when finished was delivered, so a run that aborted has no result.
        if (log.entries.contains(QStringLiteral("finished"))) {
            run.result = result;
        }
        return run;
    }

    // Turns the recorded requests into "METHOD target" strings, so that whole request orders can
    // be compared.
    std::vector<std::string> sequence() const {
        std::vector<std::string> seen;
        for (const RecordedRequest& request : tenant.requests()) {
            seen.push_back(request.method + " " + request.target);
        }
        return seen;
    }

    testkit::ModelVersion backup;
};

TEST(RestoreArtifactThread, UploadsTheBackupsArchiveAndSavesItAsANewVersion) {
    CleanedTenant t;
    const auto run = t.restore();

    EXPECT_EQ(run.log, QStringList({
                           QStringLiteral("progress: Lade Backup-Version 1.0.0.backup..."),
                           QStringLiteral("progress: Prüfe den aktuellen Stand des Artefakts..."),
                           QStringLiteral("progress: Lade Backup-Version 1.0.0.backup auf den "
                                          "Tenant..."),
                           QStringLiteral("progress: Erstelle Version 1.0.2..."),
                           QStringLiteral("progress: Version 1.0.2 erstellt"),
                           QStringLiteral("finished"),
                       }));
    ASSERT_TRUE(run.result.has_value());
    EXPECT_TRUE(run.result->content_restored);
    EXPECT_TRUE(run.result->new_version_created);
    // GET of 1.0.2 checks that the new number is still free, and a "GET /" comes before both the
    // PUT and the POST. The PUT carries an X-CSRF-TOKEN header, as checked below.
    EXPECT_EQ(t.sequence(), (std::vector<std::string>{
                                "GET " + kFlow + "'1.0.0.backup')/$value",
                                "GET " + kFlow + "'active')",
                                "GET " + kFlow + "'1.0.2')",
                                "GET /",
                                "PUT " + kFlow + "'active')",
                                "GET /",
                                "POST /api/v1/IntegrationDesigntimeArtifactSaveAsVersion?Id='Flow1'"
                                "&SaveAsVersion='1.0.2'",
                            }));

    // Index 4 is the PUT in the sequence above. Its JSON body carries the flow's name and the
    // archive in base64.
    const RecordedRequest put = t.tenant.requests()[4];
    EXPECT_EQ(put.header("Content-Type"), "application/json");
    EXPECT_TRUE(put.header("X-CSRF-TOKEN").has_value());
    const nlohmann::json body = nlohmann::json::parse(put.body);
    EXPECT_EQ(body["Name"], "Bestellungen");
    // With AbortOnBase64DecodingErrors, malformed base64 decodes to an empty array, so a bad
    // upload fails the comparison instead of being decoded in part.
    const QByteArray archive = QByteArray::fromBase64(
        QByteArray::fromStdString(body["ArtifactContent"].get<std::string>()),
        QByteArray::AbortOnBase64DecodingErrors);
    EXPECT_EQ(testkit::read_archive(archive.toStdString()), t.backup.archive_entries);

    const auto flow = t.model.artifact("Flow1");
    EXPECT_EQ(flow->version, "1.0.2");
    EXPECT_EQ(flow->archive_entries, t.backup.archive_entries);
    // The restored archive brings Old.groovy back into the flow's listed resources, as the second
    // entry.
    ASSERT_EQ(flow->resources.size(), 2u);
    EXPECT_EQ(flow->resources[1].name, "Old.groovy");
}

TEST(RestoreArtifactThread, EachFailureSaysWhatStateTheFlowIsIn) {
    // says is a substring the one error text must contain. finishes tells whether the worker still
    // delivers finished instead of aborted.
    struct Case {
        const char* name;
        std::string method;
        std::string target;
        ScriptedReply reply;
        const char* says;
        bool finishes;
    };
    const std::string save =
        "/api/v1/IntegrationDesigntimeArtifactSaveAsVersion?Id='Flow1'&SaveAsVersion='1.0.2'";
    // Each case overrides the reply to one request. A failed download, an archive without a flow
    // file, an unreadable archive or a refused upload must abort with the note that nothing was
    // changed. An active version reading Active or 1.0.3, or a target number that already exists,
    // also aborts before any write. Only a refused save after the upload still finishes, with the
    // content restored but no new version.
    const Case cases[] = {
        {"download refused", "GET", kFlow + "'1.0.0.backup')/$value",
         ScriptedReply(404, R"({"error":{"message":{"value":"not found"}}})"),
         "Am Artefakt auf dem Tenant wurde nichts geändert.", false},
        {"no flow file", "GET", kFlow + "'1.0.0.backup')/$value",
         ScriptedReply(200, testkit::make_archive({{"src/main/resources/a.groovy", "x"}}),
                       "application/zip"),
         "Am Artefakt auf dem Tenant wurde nichts geändert.", false},
        {"not an archive", "GET", kFlow + "'1.0.0.backup')/$value",
         ScriptedReply(200, "PK but no zip", "application/zip"),
         "Am Artefakt auf dem Tenant wurde nichts geändert.", false},
        {"upload refused", "PUT", kFlow + "'active')",
         ScriptedReply(400, R"({"error":{"message":{"value":"Sperre"}}})"),
         "Am Artefakt auf dem Tenant wurde nichts geändert.", false},
        {"draft", "GET", kFlow + "'active')",
         ScriptedReply(200, R"({"d":{"Id":"Flow1","Name":"Bestellungen","Version":"Active"}})"),
         "Änderungen, die nicht als Version gespeichert sind", false},
        {"saved elsewhere meanwhile", "GET", kFlow + "'active')",
         ScriptedReply(200, R"({"d":{"Id":"Flow1","Name":"Bestellungen","Version":"1.0.3"}})"),
         "steht inzwischen auf Version 1.0.3", false},
        {"new number taken", "GET", kFlow + "'1.0.2')",
         ScriptedReply(200, R"({"d":{"Id":"Flow1","Version":"1.0.2"}})"),
         "Die Version 1.0.2 existiert bereits", false},
        {"version refused", "POST", save,
         ScriptedReply(400, R"({"error":{"message":{"value":"Version existiert"}}})"),
         "ist wiederhergestellt, aber die Version 1.0.2 wurde nicht gespeichert", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tenant is built for each case, because a run changes the model.
        CleanedTenant t;
        const ModelArtifact before = *t.model.artifact("Flow1");
        // Only this request gets the scripted reply. The others must still reach the model, since
        // the version-refused case needs a working upload.
        t.tenant.reply(c.method, c.target, c.reply);
        std::optional<RestoreResult> partial;

        const auto run = t.restore(&partial);

        const QStringList errors = run.log.filter(QStringLiteral("error: "));
        // Exactly one error is expected per run; if not, the whole log is printed, joined by "|".
        ASSERT_EQ(errors.size(), 1) << run.log.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(errors[0].contains(QString::fromUtf8(c.says))) << errors[0].toStdString();
        EXPECT_EQ(run.result.has_value(), c.finishes);
        // A run either finishes or aborts, never both.
        EXPECT_EQ(run.log.contains(QStringLiteral("aborted")), !c.finishes);
        const auto after = t.model.artifact("Flow1");
        if (c.finishes) {
            EXPECT_TRUE(run.result->content_restored);
            EXPECT_FALSE(run.result->new_version_created);
            EXPECT_EQ(after->archive_entries, t.backup.archive_entries);
        } else {
            ASSERT_TRUE(partial.has_value());
            EXPECT_FALSE(partial->content_restored);
            // On abort the model must be untouched: same archive, same saved versions, and no POST
            // sent at all.
            EXPECT_EQ(after->archive_entries, before.archive_entries);
            EXPECT_EQ(after->saved_versions, before.saved_versions);
            for (const std::string& request : t.sequence()) {
                EXPECT_FALSE(request.starts_with("POST")) << request;
            }
        }
    }
}

TEST(RestoreArtifactThread, AGatewaysReplyToTheUploadIsUnknownAndTheFlowIsReadBack) {
    CleanedTenant t;
    // The tenant takes the upload, then the gateway answers 502.
    const testkit::ReplyHandler model = t.tenant.fallback();
    t.tenant.reply("PUT", kFlow + "'active')", [model](const RecordedRequest& request) {
        model(request);
        return ScriptedReply(502, "<html>Bad Gateway</html>", "text/html");
    });
    std::optional<RestoreResult> partial;

    const auto run = t.restore(&partial);

    const QStringList errors = run.log.filter(QStringLiteral("error: "));
    ASSERT_EQ(errors.size(), 1) << run.log.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("error: Unbekannt:")))
        << errors[0].toStdString();
    // The error must not claim that nothing changed, and it must report what reading the flow back
    // found.
    EXPECT_FALSE(errors[0].contains(QStringLiteral("nichts geändert")));
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Gelesen: Das Artefakt hat Änderungen")))
        << errors[0].toStdString();
    ASSERT_TRUE(partial.has_value());
    EXPECT_TRUE(partial->outcome_unknown);
    const std::vector<std::string> requests = t.sequence();
    ASSERT_GE(requests.size(), 2u);
    // The last two requests show the read-back: a GET of the active version right after the failed
    // PUT.
    EXPECT_EQ(requests[requests.size() - 2], "PUT " + kFlow + "'active')");
    EXPECT_EQ(requests.back(), "GET " + kFlow + "'active')");
}

}  // namespace
}  // namespace tarnwick
