/*
 * Exercises CleanArtifactThread against a scripted in-process tenant. Each test arranges a flow
 * and its resources through the model, optionally scripts failing replies, and runs the worker to
 * its end. It then checks the signal log, the CleanupResult and what the tenant holds afterwards.
 * The CleanupTenant fixture owns that setup and reads back the POST and DELETE requests the worker
 * sent, which are the version saves and the resource deletions. Together the tests fix the run's
 * order: check the flow, save the backup version, recheck the resources, announce and delete each
 * one, and save a new version only when something went.
 */
#include <gtest/gtest.h>

#include <functional>

#include "workers/clean_artifact_thread.h"
#include "workers/worker_tenant.h"

namespace tarnwick {
namespace {

using testkit::ModelArtifact;
using testkit::ModelResource;
using testkit::RecordedRequest;
using testkit::ScriptedReply;
using testkit::WorkerTenant;

// Start of each resource DELETE target. A test appends the name, then "',ResourceType='", the type
// and "')", so README with no type becomes ...Resources(Name='README',ResourceType='').
const std::string kResourcesPrefix =
    "/api/v1/IntegrationDesigntimeArtifacts(Id='Flow1',Version='Active')/$links/Resources(Name='";

using CleanupRun = testkit::WorkerRun<CleanupResult>;

// A tenant holding the flow "Flow1" with the given resources (name, listed type).
struct CleanupTenant : WorkerTenant {
    // Builds package P1 with the single flow Flow1, whose saved versions default to just 1.0.0,
    // and keeps its listed record for the workers. Requests made during this setup are then
    // cleared, so writes() and request counts see only what the worker sends.
    explicit CleanupTenant(std::vector<ModelResource> resources,
                           std::vector<std::string> saved_versions = {"1.0.0"}) {
        model.add_package({"P1", "Finance"});
        ModelArtifact flow = testkit::model_flow("Flow1", "P1");
        flow.resources = std::move(resources);
        flow.saved_versions = std::move(saved_versions);
        model.add_artifact(std::move(flow));
        record = listed_flow("P1", "Flow1");
        tenant.clear_requests();
    }

    // Runs a worker over the given names, by default with backup 1.0.1 and new version 1.0.2;
    // passing std::nullopt for versions runs it with no version saves at all. listed_types maps a
    // resource name to the type handed in from an earlier listing. Returns the recorded signal log
    // and the delivered result, if any.
    CleanupRun clean(std::set<std::string> names,
                     std::optional<VersionConfig> versions = VersionConfig{"1.0.1", "1.0.2"},
                     std::map<std::string, std::string> listed_types = {}) {
        CleanArtifactThread worker(artifact_client, record, std::move(names), std::move(versions),
                                   std::move(listed_types));
        return testkit::run_recorded<CleanupResult>(worker);
    }

    // Keeps only the state-changing requests, in the order sent: POST for the save-as-version
    // calls and DELETE for resource deletions. GET reads are left out.
    std::vector<RecordedRequest> writes() const {
        std::vector<RecordedRequest> writes;
        for (const RecordedRequest& request : tenant.requests()) {
            if (request.method == "POST" || request.method == "DELETE") {
                writes.push_back(request);
            }
        }
        return writes;
    }

    // The tenant refuses to delete that resource, with an error message of its own.
    void refuse_deletion(const std::string& name, const std::string& type) {
        // Scripts a 400 reply for exactly that DELETE target. Its message value reaches the result
        // as "Error deleting resource: " followed by that value, as the deletion tests expect.
        tenant.reply("DELETE", kResourcesPrefix + name + "',ResourceType='" + type + "')",
                     ScriptedReply(400, R"({"error":{"message":{"value":"gesperrt"}}})"));
    }

    // Reads names from the model rather than from the requests, so it shows what the tenant really
    // holds after the run, in the model's order.
    std::vector<std::string> resources_left() const {
        std::vector<std::string> names;
        const auto flow = model.artifact("Flow1");
        for (const ModelResource& resource : flow->resources) {
            names.push_back(resource.name);
        }
        return names;
    }

    // Listed record of Flow1 taken at construction and handed to every worker here. Model edits
    // made afterwards leave it describing the earlier state, which the changed-flow cases depend
    // on.
    IntegrationDesigntimeArtifactPtr record;
};

// A refused backup must stop the run before any deletion. The tenant answers the backup POST with
// 400, and the worker is built by hand so the aborted signal can be caught with its partial
// result.
TEST(CleanArtifactThread, RefusedBackupDeletesNothingAndNeverFinishes) {
    CleanupTenant t({{"Old.groovy", "groovy", ""}});
    t.tenant.reply(
        "POST",
        "/api/v1/IntegrationDesigntimeArtifactSaveAsVersion?Id='Flow1'&SaveAsVersion='1.0.1'",
        ScriptedReply(400, R"({"error":{"message":{"value":"Name ungültig"}}})"));
    CleanArtifactThread worker(t.artifact_client, t.record, {"Old.groovy"},
                               VersionConfig{"1.0.1", "1.0.2"});
    testkit::SignalLog log;
    std::optional<CleanupResult> partial;
    // Records the abort and its message among the other signals so their order can be checked.
    // partial keeps the result as it stood when the run stopped.
    QObject::connect(&worker, &CleanArtifactThread::aborted, &log,
                     [&](const CleanupResult& result, const QString& message) {
                         partial = result;
                         log.entries << QStringLiteral("aborted: ") + message;
                     });
    // log.watch needs a result to fill, but this one stays unused because the expected log never
    // reaches finished.
    CleanupResult unused;
    log.watch(worker, unused);
    testkit::run_to_end(worker);

    const QString error = QStringLiteral(
        "Fehler beim Erstellen der Backup-Version: Error saving as version: Name ungültig");
    // The same message arrives twice, first as an error and then as the abort reason, and no
    // finished follows.
    EXPECT_EQ(log.entries, QStringList({QStringLiteral("error: ") + error,
                                        QStringLiteral("aborted: ") + error}));
    ASSERT_TRUE(partial.has_value());
    EXPECT_FALSE(partial->backup_created);
    EXPECT_TRUE(partial->deleted.empty());
    // The backup POST may appear among the writes, but no DELETE may.
    for (const RecordedRequest& write : t.writes()) {
        EXPECT_NE(write.method, "DELETE") << write.target;
    }
    EXPECT_EQ(t.resources_left(), std::vector<std::string>{"Old.groovy"});
}

// Each deletion stands alone. Refusing B and D still leaves A, C and E deleted, and because three
// went, the new version is still saved.
TEST(CleanArtifactThread, FailedDeletionsAreReportedAndTheRunGoesOn) {
    CleanupTenant t({{"A.groovy", "groovy", ""},
                     {"B.groovy", "groovy", ""},
                     {"C.xsd", "xsd", ""},
                     {"D.wsdl", "wsdl", ""},
                     {"E.mmap", "mmap", ""}});
    t.refuse_deletion("B.groovy", "groovy");
    t.refuse_deletion("D.wsdl", "wsdl");

    // std::set hands the names over sorted, so the deletions run from A to E, which the expected
    // log below relies on.
    const CleanupRun run = t.clean({"A.groovy", "B.groovy", "C.xsd", "D.wsdl", "E.mmap"});

    // Each refused deletion logs its error right after its own progress line and before the next
    // deletion starts.
    EXPECT_EQ(run.log,
              QStringList({
                  QStringLiteral("progress: Prüfe den aktuellen Stand des Artefakts..."),
                  QStringLiteral("progress: Erstelle Backup-Version 1.0.1..."),
                  QStringLiteral("progress: Backup-Version 1.0.1 erstellt"),
                  QStringLiteral("progress: Prüfe Ressourcen erneut..."),
                  QStringLiteral("progress: Lösche A.groovy..."),
                  QStringLiteral("progress: Lösche B.groovy..."),
                  QStringLiteral("error: Fehler bei B.groovy: Error deleting resource: gesperrt"),
                  QStringLiteral("progress: Lösche C.xsd..."),
                  QStringLiteral("progress: Lösche D.wsdl..."),
                  QStringLiteral("error: Fehler bei D.wsdl: Error deleting resource: gesperrt"),
                  QStringLiteral("progress: Lösche E.mmap..."),
                  QStringLiteral("progress: Erstelle neue Version 1.0.2..."),
                  QStringLiteral("progress: Version 1.0.2 erstellt"),
                  QStringLiteral("finished"),
              }));
    ASSERT_TRUE(run.result.has_value());
    EXPECT_TRUE(run.result->backup_created);
    EXPECT_EQ(run.result->deleted_count, 3);
    EXPECT_TRUE(run.result->new_version_created);
    EXPECT_EQ(run.result->backup_version, "1.0.1");
    EXPECT_EQ(run.result->new_version, "1.0.2");
    std::vector<std::pair<std::string, std::string>> deleted;
    for (const auto& resource : run.result->deleted) {
        deleted.emplace_back(resource.name, resource.type);
    }
    EXPECT_EQ(deleted, (std::vector<std::pair<std::string, std::string>>{
                           {"A.groovy", "groovy"}, {"C.xsd", "xsd"}, {"E.mmap", "mmap"}}));
    std::vector<std::pair<std::string, std::string>> failed;
    for (const auto& resource : run.result->failed) {
        failed.emplace_back(resource.name, resource.error);
    }
    EXPECT_EQ(failed, (std::vector<std::pair<std::string, std::string>>{
                          {"B.groovy", "Error deleting resource: gesperrt"},
                          {"D.wsdl", "Error deleting resource: gesperrt"}}));
    EXPECT_EQ(t.resources_left(), (std::vector<std::string>{"B.groovy", "D.wsdl"}));
    // Both saves landed on the tenant: the backup 1.0.1 and the new 1.0.2 follow the existing
    // 1.0.0.
    EXPECT_EQ(t.model.artifact("Flow1")->saved_versions,
              (std::vector<std::string>{"1.0.0", "1.0.1", "1.0.2"}));
}

// With nothing deleted, the second save is skipped. The only POST is the backup, and each refusal
// shows up as one error entry.
TEST(CleanArtifactThread, NoNewVersionWhenEveryDeletionFails) {
    CleanupTenant t({{"Gone.groovy", "groovy", ""}, {"Lost.xsd", "xsd", ""}});
    t.refuse_deletion("Gone.groovy", "groovy");
    t.refuse_deletion("Lost.xsd", "xsd");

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

// A failed new-version save is only reported. A 500 with a plain-text body gives the generic
// status message, and the run still ends with finished. The result keeps the one deletion and
// leaves new_version empty.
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

// An empty set still saves the backup, then skips both the recheck and the second save, so the
// backup POST is the only write.
TEST(CleanArtifactThread, EmptyCollectionSavesOnlyTheBackup) {
    CleanupTenant t({{"Kept.groovy", "groovy", ""}});
    const CleanupRun run = t.clean({});

    EXPECT_EQ(run.log,
              QStringList({QStringLiteral("progress: Prüfe den aktuellen Stand des Artefakts..."),
                           QStringLiteral("progress: Erstelle Backup-Version 1.0.1..."),
                           QStringLiteral("progress: Backup-Version 1.0.1 erstellt"),
                           QStringLiteral("finished")}));
    ASSERT_TRUE(run.result.has_value());
    EXPECT_EQ(run.result->deleted_count, 0);
    EXPECT_FALSE(run.result->new_version_created);
    EXPECT_EQ(t.writes().size(), 1u);
}

// Without a VersionConfig the worker saves nothing and sends only DELETEs. Each of them carries
// the same CSRF token the artifact client had fetched before the run.
TEST(CleanArtifactThread, WithoutVersionsOnlyDeletesWithTheWindowsToken) {
    CleanupTenant t({{"README", "", ""}, {"Old.groovy", "groovy", ""}});
    t.artifact_client->_fetch_csrf_token();  // the window's fetch before the start
    // The fetched token is read back from the OAuth client's headers to compare against what each
    // DELETE carries.
    const auto token = t.oauth_client->headers().value("X-CSRF-TOKEN");
    ASSERT_TRUE(token.has_value());

    // Old.groovy sorts before README in the set, so README is the second write checked below.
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

// Type choice for a deletion, traced: the tenant's current type wins, so Style.xsl goes out as
// xslt although the handed map says xsl. An empty current type falls back to the handed one, so
// Notes.gsh goes out as groovy. With neither, the extension is used, so Raw.gsh goes out as gsh.
TEST(CleanArtifactThread, DeletesUnderTheFreshlyListedTypeThenTheHandedOneThenTheExtension) {
    // The tenant now lists a script ending in .gsh as groovy and an .xsl as xslt, where the
    // window's older listing said "xsl"; two scripts it lists without a type.
    CleanupTenant t({{"Helpers.gsh", "groovy", ""},
                     {"Notes.gsh", "", ""},
                     {"Raw.gsh", "", ""},
                     {"Style.xsl", "xslt", ""}});

    const CleanupRun run =
        t.clean({"Helpers.gsh", "Notes.gsh", "Raw.gsh", "Style.xsl"},
                VersionConfig{"1.0.1", "1.0.2"}, {{"Style.xsl", "xsl"}, {"Notes.gsh", "groovy"}});

    ASSERT_TRUE(run.result.has_value()) << run.log.join(QLatin1Char('|')).toStdString();
    std::vector<std::string> deletions;
    for (const RecordedRequest& write : t.writes()) {
        if (write.method == "DELETE") {
            deletions.push_back(write.target);
        }
    }
    // One DELETE per name, in sorted name order.
    EXPECT_EQ(deletions, (std::vector<std::string>{
                             kResourcesPrefix + "Helpers.gsh',ResourceType='groovy')",
                             kResourcesPrefix + "Notes.gsh',ResourceType='groovy')",
                             kResourcesPrefix + "Raw.gsh',ResourceType='gsh')",
                             kResourcesPrefix + "Style.xsl',ResourceType='xslt')",
                         }));
}

// A flow whose archive has one flow file that mentions the given scripts.
ModelArtifact flow_using(const std::vector<std::string>& used,
                         const std::vector<std::string>& listed) {
    // The single flow file mentions each used script as "script <name>" inside the definitions
    // element. In the test below, exactly the names mentioned here are kept out of the analysis'
    // unused_resources.
    ModelArtifact flow = testkit::model_flow("Flow1", "P1");
    flow.saved_versions = {"1.0.0"};
    std::string text = "<bpmn2:definitions>";
    for (const std::string& name : used) {
        text += "script " + name + " ";
    }
    flow.archive_entries = {{"src/main/resources/scenarioflows/integrationflow/Main.iflw",
                             text + "</bpmn2:definitions>"}};
    // Each listed name becomes both a groovy resource and a script file in the archive, with the
    // same small body.
    for (const std::string& name : listed) {
        flow.resources.push_back({name, "groovy", "def x = 1"});
        flow.archive_entries.push_back({"src/main/resources/script/" + name, "def x = 1"});
    }
    return flow;
}

// The flow changes between analysis and cleanup. The worker's recheck skips Helper.groovy because
// the flow now calls it and Old.groovy because it is gone, and it deletes only Stale.groovy.
TEST(CleanArtifactThread, DeletesOnlyWhatIsStillUnusedWhenTheFlowChangedSinceTheAnalysis) {
    CleanupTenant t({});
    t.model.replace_artifact(flow_using(
        {"Main.groovy"}, {"Main.groovy", "Helper.groovy", "Old.groovy", "Stale.groovy"}));
    // The analysis runs on the first form of the flow, where only Main.groovy is mentioned.
    const ResourceUsage analysed = t.artifact_client->find_unused_resources(*t.record);
    ASSERT_EQ(analysed.unused_resources,
              (std::set<std::string>{"Helper.groovy", "Old.groovy", "Stale.groovy"}));

    // Meanwhile someone makes the flow call Helper.groovy and removes Old.groovy.
    t.model.replace_artifact(flow_using({"Main.groovy", "Helper.groovy"},
                                        {"Main.groovy", "Helper.groovy", "Stale.groovy"}));
    const CleanupRun run = t.clean(analysed.unused_resources);

    EXPECT_EQ(
        run.log,
        QStringList({
            QStringLiteral("progress: Prüfe den aktuellen Stand des Artefakts..."),
            QStringLiteral("progress: Erstelle Backup-Version 1.0.1..."),
            QStringLiteral("progress: Backup-Version 1.0.1 erstellt"),
            QStringLiteral("progress: Prüfe Ressourcen erneut..."),
            QStringLiteral("progress: Übersprungen: Helper.groovy (wird inzwischen verwendet)"),
            QStringLiteral("progress: Übersprungen: Old.groovy (nicht mehr vorhanden)"),
            QStringLiteral("progress: Lösche Stale.groovy..."),
            QStringLiteral("progress: Erstelle neue Version 1.0.2..."),
            QStringLiteral("progress: Version 1.0.2 erstellt"),
            QStringLiteral("finished"),
        }));
    ASSERT_TRUE(run.result.has_value());
    EXPECT_EQ(run.result->deleted_count, 1);
    EXPECT_EQ(run.result->skipped_in_use, std::vector<std::string>{"Helper.groovy"});
    EXPECT_EQ(run.result->skipped_missing, std::vector<std::string>{"Old.groovy"});
    ASSERT_EQ(run.result->deleted.size(), 1u);
    EXPECT_EQ(run.result->deleted[0].name, "Stale.groovy");
    EXPECT_TRUE(run.result->new_version_created);
    EXPECT_EQ(t.resources_left(), (std::vector<std::string>{"Main.groovy", "Helper.groovy"}));
    // The skipped names must not appear in any write target, not even as a failed attempt.
    for (const RecordedRequest& write : t.writes()) {
        EXPECT_EQ(write.target.find("Helper.groovy"), std::string::npos) << write.target;
        EXPECT_EQ(write.target.find("Old.groovy"), std::string::npos) << write.target;
    }
}

// If rereading the draft fails, either its resource list or its archive ($value), nothing is
// deleted. The backup stays, one error follows the recheck line, and the run finishes without a
// new version.
TEST(CleanArtifactThread, FailedRecheckDeletesNothingAndSavesNoNewVersion) {
    const std::string draft = "/api/v1/IntegrationDesigntimeArtifacts(Id='Flow1',Version='Active')";
    for (const std::string& failing : {draft + "/Resources", draft + "/$value"}) {
        SCOPED_TRACE(failing);
        CleanupTenant t({{"Old.groovy", "groovy", ""}});
        t.tenant.reply("GET", failing, ScriptedReply(503, "busy", "text/plain"));

        const CleanupRun run = t.clean({"Old.groovy"});

        // Six entries: three from the check and the backup, then the recheck line, its error and
        // finished.
        ASSERT_EQ(run.log.size(), 6) << run.log.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(run.log[3], QStringLiteral("progress: Prüfe Ressourcen erneut..."));
        EXPECT_TRUE(run.log[4].startsWith(QStringLiteral(
            "error: Fehler beim erneuten Prüfen der Ressourcen, es wurde nichts gelöscht: ")))
            << run.log[4].toStdString();
        EXPECT_EQ(run.log[5], QStringLiteral("finished"));
        ASSERT_TRUE(run.result.has_value());
        EXPECT_TRUE(run.result->backup_created);
        EXPECT_EQ(run.result->backup_version, "1.0.1");
        EXPECT_EQ(run.result->deleted_count, 0);
        EXPECT_FALSE(run.result->new_version_created);
        EXPECT_TRUE(run.result->recheck_error.has_value());
        EXPECT_EQ(t.resources_left(), std::vector<std::string>{"Old.groovy"});
        EXPECT_EQ(t.writes().size(), 1u);  // the backup alone
    }
}

// Runs the worker and returns the reason it stopped with, and what it had done by then.
std::pair<QString, std::optional<CleanupResult>> stopped_run(CleanupTenant& t,
                                                             VersionConfig versions) {
    CleanArtifactThread worker(t.artifact_client, t.record, {"Old.groovy"}, versions);
    // Stays empty, with no partial result, if the worker never aborts; the callers' has_value
    // assertion then fails.
    std::pair<QString, std::optional<CleanupResult>> stop;
    // The worker itself is the connection's context object, so the connection goes away with the
    // worker at the end of this function.
    QObject::connect(&worker, &CleanArtifactThread::aborted, &worker,
                     [&stop](const CleanupResult& partial, const QString& reason) {
                         stop = {reason, partial};
                     });
    testkit::run_to_end(worker);
    return stop;
}

// Each case puts the flow in a state the worker must refuse before its first write. The states are
// a draft version in any letter case, a missing or null version, an entity wrapped in results, an
// unreadable entity, a version saved since the analysis, and a target version number that is
// already taken.
TEST(CleanArtifactThread, ChangesNothingUnlessTheFlowIsTheSavedVersionAnalysedAndBothNumbersFree) {
    const std::string entity =
        "/api/v1/IntegrationDesigntimeArtifacts(Id='Flow1',Version='active')";
    struct Case {
        const char* name;
        std::function<void(CleanupTenant&)> arrange;
        const char* says;
        // Expected true only where another save moved the flow on; the other refusals leave it
        // false.
        bool flow_changed;
    };
    // Builds an arrange step that scripts a 200 reply with the given body. body is copied into the
    // inner lambda because that step runs after this call has returned.
    const auto entity_reply = [entity](std::string body) {
        return [entity, body](CleanupTenant& t) {
            t.tenant.reply("GET", entity, ScriptedReply(200, body));
        };
    };
    const Case cases[] = {
        {"draft as the tenant writes it",
         [](CleanupTenant& t) {
             ModelArtifact edited = *t.model.artifact("Flow1");
             edited.version = "Active";
             t.model.replace_artifact(edited);
         },
         "nicht als Version gespeichert", false},
        {"draft in lower case", entity_reply(R"({"d":{"Id":"Flow1","Version":"active"}})"),
         "nicht als Version gespeichert", false},
        {"draft in upper case", entity_reply(R"({"d":{"Id":"Flow1","Version":"ACTIVE"}})"),
         "nicht als Version gespeichert", false},
        {"no version", entity_reply(R"({"d":{"Id":"Flow1"}})"), "nicht als Version gespeichert",
         false},
        {"null version", entity_reply(R"({"d":{"Id":"Flow1","Version":null}})"),
         "nicht als Version gespeichert", false},
        {"entity in results",
         entity_reply(R"({"d":{"results":[{"Id":"Flow1","Version":"1.0.0"}]}})"),
         "nicht als Version gespeichert", false},
        {"entity unreadable",
         [entity](CleanupTenant& t) { t.tenant.reply("GET", entity, ScriptedReply(503, "")); },
         "konnte nicht gelesen werden", false},
        {"saved elsewhere meanwhile",
         [](CleanupTenant& t) {
             ModelArtifact saved = *t.model.artifact("Flow1");
             saved.version = "1.0.3";
             saved.saved_versions.push_back("1.0.3");
             t.model.replace_artifact(saved);
         },
         "seit der Analyse geändert: Es steht jetzt auf Version 1.0.3", true},
        {"backup number taken",
         [](CleanupTenant& t) {
             ModelArtifact flow = *t.model.artifact("Flow1");
             flow.saved_versions.push_back("1.0.1");
             t.model.replace_artifact(flow);
         },
         "Die Version 1.0.1 existiert bereits", false},
        {"new number taken",
         [](CleanupTenant& t) {
             ModelArtifact flow = *t.model.artifact("Flow1");
             flow.saved_versions.push_back("1.0.2");
             t.model.replace_artifact(flow);
         },
         "Die Version 1.0.2 existiert bereits", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CleanupTenant t({{"Old.groovy", "groovy", ""}});
        c.arrange(t);
        // Taken after arranging, so a case that adds a version is compared against its own state.
        const std::vector<std::string> versions_before = t.model.artifact("Flow1")->saved_versions;

        const auto [reason, partial] = stopped_run(t, VersionConfig{"1.0.1", "1.0.2"});

        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.says))) << reason.toStdString();
        ASSERT_TRUE(partial.has_value());
        EXPECT_EQ(partial->flow_changed, c.flow_changed);
        // No POST or DELETE at all: the refusal comes before the backup.
        EXPECT_TRUE(t.writes().empty());
        EXPECT_EQ(t.model.artifact("Flow1")->saved_versions, versions_before);
        EXPECT_EQ(t.resources_left(), std::vector<std::string>{"Old.groovy"});
    }
}

// A gateway error does not show whether a deletion failed. The first DELETE reaches the model and
// is applied before a 504 comes back, while the second gets a 502 without reaching it. Reading the
// flow again files Gone.groovy under deleted and Kept.groovy under failed, leaving nothing
// unknown.
TEST(CleanArtifactThread, DeletionsAGatewayLeftOpenAreSettledByReadingTheFlowAgain) {
    CleanupTenant t({{"Gone.groovy", "groovy", ""}, {"Kept.groovy", "groovy", ""}});
    // The tenant deletes the first and then the gateway times out; the second never arrives.
    const testkit::ReplyHandler model = t.tenant.fallback();
    t.tenant.reply("DELETE", kResourcesPrefix + "Gone.groovy',ResourceType='groovy')",
                   [model](const RecordedRequest& request) {
                       model(request);
                       return ScriptedReply(504, "<html>Gateway Timeout</html>", "text/html");
                   });
    t.tenant.reply("DELETE", kResourcesPrefix + "Kept.groovy',ResourceType='groovy')",
                   ScriptedReply(502, "<html>Bad Gateway</html>", "text/html"));

    const CleanupRun run = t.clean({"Gone.groovy", "Kept.groovy"});

    ASSERT_TRUE(run.result.has_value()) << run.log.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(run.result->deleted.size(), 1u);
    EXPECT_EQ(run.result->deleted[0].name, "Gone.groovy");
    ASSERT_EQ(run.result->failed.size(), 1u);
    EXPECT_EQ(run.result->failed[0].name, "Kept.groovy");
    EXPECT_TRUE(run.result->unknown.empty());
    // What went is saved.
    EXPECT_TRUE(run.result->new_version_created);
}

// The record-ahead hook is told which names are about to go, before any DELETE. When it returns an
// error, the run deletes nothing, saves no new version and puts the error into journal_error.
TEST(CleanArtifactThread, DeletesNothingWhenItsRecordAheadCannotBeWritten) {
    CleanupTenant t({{"A.groovy", "groovy", ""}, {"B.groovy", "groovy", ""}});
    CleanArtifactThread worker(t.artifact_client, t.record, {"A.groovy", "B.groovy", "Gone.xsd"},
                               VersionConfig{"1.0.1", "1.0.2"});
    // The hook runs on the worker's thread, before the worker goes on.
    std::vector<std::size_t> deletions_seen;
    QStringList announced;
    worker.set_record_ahead([&](const QStringList& names) -> std::optional<std::string> {
        announced = names;
        std::size_t deletions = 0;
        for (const RecordedRequest& write : t.writes()) {
            deletions += write.method == "DELETE" ? 1 : 0;
        }
        deletions_seen.push_back(deletions);
        return "Datenträger voll";
    });
    testkit::SignalLog log;
    CleanupResult result;
    log.watch(worker, result);
    testkit::run_to_end(worker);

    // Gone.xsd is not in the flow, so only the two present resources are announced.
    EXPECT_EQ(announced, QStringList({QStringLiteral("A.groovy"), QStringLiteral("B.groovy")}));
    // The hook is called once, with no DELETE sent yet.
    EXPECT_EQ(deletions_seen, std::vector<std::size_t>{0});
    EXPECT_EQ(result.journal_error, "Datenträger voll");
    EXPECT_EQ(result.deleted_count, 0);
    EXPECT_FALSE(result.new_version_created);
    EXPECT_EQ(t.resources_left(), (std::vector<std::string>{"A.groovy", "B.groovy"}));
}

}  // namespace
}  // namespace tarnwick
