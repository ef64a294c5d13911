/*
 * Drives the window through cleaning a flow and restoring it from the history dialog, and checks
 * the tenant model, the prompts shown and the lines written to journal.jsonl in the settings
 * folder. RestoreWindow opens a flow and runs a clean-up by confirming the suggested versions. It
 * also reads the journal back as JSON and scripts the history dialog to press the newest entry's
 * restore button. The tests cover restoring a real archive, a refused or unknown upload, unsaved
 * designer edits, a clean-up held by another window's change lock, closing during a clean-up, and
 * a clean-up cut off after its start line. Answers for a dialog or question are set on the prompts
 * before the button that opens it is clicked.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "storage/change_lock.h"
#include "storage/cleanup_journal.h"
#include "support/archive/archive_builder.h"
#include "support/ui/model_flows.h"
#include "support/ui/window_fixture.h"

namespace tarnwick {
namespace {

using testkit::ModelArtifact;
using testkit::ModelResource;
using testkit::ScriptedPrompts;
using testkit::ScriptedReply;
using testkit::ShownPrompt;
using testkit::WindowFixture;
using namespace std::chrono_literals;
using Json = nlohmann::json;

// The zip sits under the directory given at build time by TARNWICK_REALFLOWS_DIR.
const std::string kRealFlow = std::string(TARNWICK_REALFLOWS_DIR) +
                              "/sap-integration-recipes__AccessHeaderPropertyFromMessageMapping/"
                              "Accessing Header Property and Externalized Parameter from "
                              "Message Mapping.zip";

// The real archive as a tenant holds it: its entries, and the resources a tenant lists for them.
ModelArtifact real_flow(const std::string& id) {
    // The whole zip is read in binary, and the resource list is derived from its entries by
    // listed_resources, so the model's resources agree with the archive.
    std::ifstream file(kRealFlow, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    ModelArtifact flow;
    flow.id = id;
    flow.name = "Kopfzeilen lesen";
    flow.package_id = "P1";
    flow.version = "2.1.0";
    // With 2.1.0 saved, the clean-up backs up "2.1.0.backup" and creates 2.1.1, which the restore
    // test asserts.
    flow.saved_versions = {"2.1.0"};
    flow.archive_entries = testkit::read_archive(bytes.str());
    flow.resources = testkit::listed_resources(flow.archive_entries);
    return flow;
}

// Keeps only name and type, so resource lists from different versions compare without their other
// fields.
std::vector<std::pair<std::string, std::string>> names_and_types(
    const std::vector<ModelResource>& resources) {
    std::vector<std::pair<std::string, std::string>> listed;
    for (const ModelResource& resource : resources) {
        listed.emplace_back(resource.name, resource.resource_type);
    }
    return listed;
}

// Presses start with whatever versions the clean-up dialog suggests.
ScriptedPrompts::DialogScript confirm_suggested_versions() {
    return [](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("startCleanupButton")),
                          Qt::LeftButton);
    };
}

// Presses "Wiederherstellen" on the history's newest restorable entry, after checking the
// version it suggests.
ScriptedPrompts::DialogScript restore_newest(QString expected_version) {
    return [expected_version](QDialog& dialog) {
        // The first button and the first field are taken as the newest entry; each restore button
        // has its own version field, so the counts must match for first to pair with first.
        const auto buttons = dialog.findChildren<QPushButton*>(QStringLiteral("restoreButton"));
        const auto fields = dialog.findChildren<QLineEdit*>(QStringLiteral("restoreVersionInput"));
        ASSERT_FALSE(buttons.isEmpty());
        ASSERT_EQ(fields.size(), buttons.size());
        EXPECT_EQ(fields.first()->text(), expected_version);
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
    };
}

struct RestoreWindow : WindowFixture {
    void open_on(const ModelArtifact& flow) {
        open_on_package({"P1", "Finance"}, {flow});
        click_artifact(QString::fromStdString(flow.name));
        wait_until_idle();
    }

    // The dialog answer is set before the click, because the click opens the dialog.
    void clean() {
        prompts->answer_dialog(confirm_suggested_versions());
        click_button(QStringLiteral("cleanButton"));
        wait_until_idle();
    }

    // One JSON object per line; if the file is absent the stream fails at once and no lines come
    // back, while a malformed line makes Json::parse throw.
    std::vector<Json> journal_lines() const {
        std::ifstream in(settings() / "journal.jsonl");
        std::vector<Json> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(Json::parse(line));
        }
        return lines;
    }

    // Opens the history, presses the newest entry's "Wiederherstellen" (checking the version it
    // suggests) and answers the question, when one comes, with `yes`.
    void restore_from_history(const QString& suggested, bool yes = true) {
        prompts->answer_dialog(restore_newest(suggested));
        prompts->answer_question(yes);
        click_button(QStringLiteral("historyButton"));
        wait_until_idle();
    }

    // The start line of a clean-up of "Orders" that set out to delete Old.groovy, with no
    // outcome line after it.
    void journal_start_of_orders() {
        // Written straight through CleanupJournal with the fixture's clock, as a clean-up that is
        // still running or that crashed leaves it: backup 1.0.0.backup, target 1.0.1, Old.groovy
        // planned.
        CleanupJournal(settings(), clock)
            .append_start({"run-1",
                           {"DEV", tenant().server.base_url(), "P1", "Orders", "Orders"},
                           "1.0.0.backup",
                           "1.0.1",
                           {"Old.groovy"}});
    }

    const ShownPrompt* prompt_titled(const char* title) const {
        for (const ShownPrompt& prompt : prompts->shown) {
            if (prompt.title == QString::fromUtf8(title)) {
                return &prompt;
            }
        }
        return nullptr;
    }
};

TEST(WindowRestore, RestoringACleanedRealFlowBringsBackTheBackupsArchiveAndResources) {
    RestoreWindow f;
    f.open_on(real_flow("AccessHeader"));
    const ModelArtifact before = *f.tenant().model.artifact("AccessHeader");
    f.clean();
    const ModelArtifact cleaned = *f.tenant().model.artifact("AccessHeader");
    ASSERT_EQ(cleaned.version, "2.1.1");
    ASSERT_LT(cleaned.resources.size(), before.resources.size());
    // Requests and prompts are cleared so the checks below count only what the restore does.
    f.tenant().server.clear_requests();
    f.prompts->shown.clear();

    // 2.1.0 and the clean-up's 2.1.1 exist, so the next version suggested is 2.1.2.
    f.restore_from_history(QStringLiteral("2.1.2"));

    EXPECT_EQ(f.prompts->titles(),
              testkit::texts({"Verlauf", "Wiederherstellen?", "Wiederherstellung erfolgreich"}));
    EXPECT_EQ(f.prompts->shown[1].kind, ShownPrompt::Kind::question);
    EXPECT_TRUE(f.prompts->shown[1].text.contains(QStringLiteral("„Kopfzeilen lesen“")));
    EXPECT_TRUE(f.prompts->shown[1].text.contains(QStringLiteral("2.1.0.backup")));
    EXPECT_EQ(f.prompts->shown[2].text,
              QStringLiteral("„Kopfzeilen lesen“ aus Backup-Version '2.1.0.backup' "
                             "wiederhergestellt\nNeue Version '2.1.2' erstellt"));

    const ModelArtifact restored = *f.tenant().model.artifact("AccessHeader");
    const testkit::ModelVersion& backup = restored.saved_contents.at("2.1.0.backup");
    EXPECT_EQ(restored.version, "2.1.2");
    EXPECT_EQ(restored.archive_entries, backup.archive_entries);
    EXPECT_EQ(restored.archive_entries, before.archive_entries);
    EXPECT_EQ(names_and_types(restored.resources), names_and_types(backup.resources));
    EXPECT_EQ(names_and_types(restored.resources), names_and_types(before.resources));
    // Exactly one PUT to the active entity: the restore uploads the backup's content once.
    const auto to_entity = f.tenant().server.requests_to(
        "/api/v1/IntegrationDesigntimeArtifacts(Id='AccessHeader',Version='active')");
    EXPECT_EQ(std::count_if(
                  to_entity.begin(), to_entity.end(),
                  [](const testkit::RecordedRequest& request) { return request.method == "PUT"; }),
              1);

    // The window shows the restored flow: analysed again, its leftover unused once more.
    const auto& held = f.window().session().analyzed_artifacts;
    ASSERT_TRUE(held.contains("AccessHeader"));
    EXPECT_EQ(held.at("AccessHeader")->artifact->version, "2.1.2");
    EXPECT_TRUE(held.at("AccessHeader")->references.unused_resources.contains("getLoc.gsh"));

    const std::vector<Json> lines = f.journal_lines();
    // Start and outcome of the clean-up, then the restore, which points back to the start line
    // through cleanup_run_id.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "cleanup_started");
    EXPECT_EQ(lines[1]["kind"], "cleanup");
    EXPECT_EQ(lines[2]["kind"], "restore");
    EXPECT_EQ(lines[2]["cleanup_run_id"], lines[0]["run_id"]);
    EXPECT_EQ(lines[2]["backup_version"], "2.1.0.backup");
    EXPECT_EQ(lines[2]["new_version"], "2.1.2");
    EXPECT_EQ(lines[2]["content_restored"], true);
    EXPECT_EQ(lines[2]["new_version_created"], true);
}

TEST(WindowRestore, ARefusedUploadChangesNothingAndSaysSo) {
    RestoreWindow f;
    f.open_on(testkit::flow_using_one_script("Orders", "P1", {"Old.groovy"}));
    f.clean();
    const ModelArtifact cleaned = *f.tenant().model.artifact("Orders");
    // The upload after the clean-up is answered with 423 Locked, so the restore fails at the
    // upload step.
    f.tenant().server.reply(
        "PUT", "/api/v1/IntegrationDesigntimeArtifacts(Id='Orders',Version='active')",
        ScriptedReply(423, R"({"error":{"message":{"value":"Gesperrt von jane"}}})"));
    f.prompts->shown.clear();

    // 1.0.0 and the clean-up's 1.0.1 exist, so 1.0.2 is suggested.
    f.restore_from_history(QStringLiteral("1.0.2"));

    EXPECT_EQ(f.prompts->titles(), testkit::texts({"Verlauf", "Wiederherstellen?",
                                                   "Wiederherstellung nicht durchgeführt"}));
    EXPECT_EQ(f.prompts->shown[2].text,
              QStringLiteral("Der Tenant hat den Inhalt der Backup-Version 1.0.0.backup "
                             "abgelehnt: Error updating artifact content: Gesperrt von jane\n\n"
                             "Am Artefakt auf dem Tenant wurde nichts geändert."));
    const ModelArtifact after = *f.tenant().model.artifact("Orders");
    // Version, saved versions and archive all stay as the clean-up left them.
    EXPECT_EQ(after.version, cleaned.version);
    EXPECT_EQ(after.saved_versions, cleaned.saved_versions);
    EXPECT_EQ(after.archive_entries, cleaned.archive_entries);
    EXPECT_FALSE(f.busy_bar_visible());

    const std::vector<Json> lines = f.journal_lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["kind"], "restore");
    EXPECT_EQ(lines[2]["content_restored"], false);
    EXPECT_EQ(lines[2]["new_version_created"], false);
    EXPECT_TRUE(lines[2]["error"].get<std::string>().find("nichts geändert") != std::string::npos);

    // Answering No sends nothing.
    f.tenant().server.clear_requests();
    // The history still opens, so its reads go out, but with No no change request follows and no
    // fourth journal line is written.
    f.restore_from_history(QStringLiteral("1.0.2"), false);
    for (const auto& request : f.tenant().server.requests()) {
        EXPECT_EQ(request.method, "GET") << request.target;
    }
    EXPECT_EQ(f.journal_lines().size(), 3u);
}

TEST(WindowRestore, ARestoreOverUnsavedChangesChangesNothingAndSaysSo) {
    RestoreWindow f;
    f.open_on(testkit::flow_using_one_script("Orders", "P1", {"Old.groovy"}));
    f.clean();
    // Someone edits the flow in the web designer and saves it without a version.
    ModelArtifact edited = *f.tenant().model.artifact("Orders");
    // The version "Active" marks a designer save without a version; the restore must stop before
    // asking and leave the edit in place.
    edited.version = "Active";
    edited.archive_entries.emplace_back("src/main/resources/script/New.groovy", "def n = 1");
    f.tenant().model.replace_artifact(edited);
    f.tenant().server.clear_requests();
    f.prompts->shown.clear();

    // Only the dialog is answered; no question is expected, because the unsaved-changes warning
    // comes instead.
    f.prompts->answer_dialog(restore_newest(QStringLiteral("1.0.2")));
    f.click_button(QStringLiteral("historyButton"));
    f.wait_until_idle();

    EXPECT_EQ(f.prompts->titles(), testkit::texts({"Verlauf", "Ungespeicherte Änderungen"}));
    EXPECT_TRUE(f.prompts->shown[1].text.contains(QStringLiteral("nicht als Version gespeichert")));
    EXPECT_EQ(f.tenant().model.artifact("Orders")->archive_entries, edited.archive_entries);
    for (const auto& request : f.tenant().server.requests()) {
        EXPECT_EQ(request.method, "GET") << request.target;
    }
}

TEST(WindowRestore, AGatewayErrorOnTheUploadIsUnknownAndTheFlowIsReadBack) {
    RestoreWindow f;
    f.open_on(testkit::flow_using_one_script("Orders", "P1", {"Old.groovy"}));
    f.clean();
    const std::string entity =
        "/api/v1/IntegrationDesigntimeArtifacts(Id='Orders',Version='active')";
    // A 502 in plain text does not tell whether the upload took effect, so the window must report
    // "Ergebnis unbekannt", must not say nothing changed, and must read the entity again.
    f.tenant().server.reply("PUT", entity, ScriptedReply(502, "Bad Gateway", "text/plain"));
    f.tenant().server.clear_requests();
    f.prompts->shown.clear();

    f.restore_from_history(QStringLiteral("1.0.2"));

    EXPECT_EQ(f.prompts->titles(),
              testkit::texts({"Verlauf", "Wiederherstellen?", "Ergebnis unbekannt"}));
    EXPECT_FALSE(f.prompts->shown[2].text.contains(QStringLiteral("nichts geändert")));
    EXPECT_TRUE(f.prompts->shown[2].text.contains(QStringLiteral("Gelesen:")));
    const auto requests = f.tenant().server.requests();
    const auto put = std::find_if(requests.begin(), requests.end(),
                                  [](const auto& request) { return request.method == "PUT"; });
    ASSERT_NE(put, requests.end());
    // Searches only the requests after the PUT, so a read from before the upload does not count.
    EXPECT_TRUE(std::any_of(put + 1, requests.end(), [&](const auto& request) {
        return request.method == "GET" && request.target == entity;
    })) << "read back after the upload";
}

TEST(WindowRestore, ARunningCleanupOfAnotherWindowIsShownAsRunningAndBlocksChanges) {
    RestoreWindow f;
    ModelArtifact flow = testkit::flow_using_one_script("Orders", "P1", {"Old.groovy"});
    // The backup already exists, as the other window's clean-up would have made it.
    flow.saved_versions = {"1.0.0", "1.0.0.backup"};
    // Another window of the system is in the middle of a clean-up: it holds the change lock
    // and its start line is written.
    ChangeLock other(f.settings(), "DEV", f.tenant().server.base_url());
    ASSERT_TRUE(other.try_lock());
    f.journal_start_of_orders();

    f.open_on(flow);
    // A start line without an outcome counts as running while its lock is held, so no interruption
    // warning is shown.
    EXPECT_TRUE(f.prompts->shown.empty()) << "not reported as interrupted";

    f.prompts->answer_dialog([](QDialog& dialog) {
        EXPECT_TRUE(dialog.findChildren<QPushButton*>(QStringLiteral("restoreButton")).isEmpty());
        const auto outcome = dialog.findChild<QLabel*>(QStringLiteral("historyOutcome"));
        ASSERT_NE(outcome, nullptr);
        EXPECT_EQ(outcome->text(), QStringLiteral("Läuft"));
        // Rejecting closes the history without doing anything.
        dialog.reject();
    });
    f.click_button(QStringLiteral("historyButton"));
    f.wait_until_idle();

    // A clean-up from this window does not start while the other runs.
    f.tenant().server.clear_requests();
    f.prompts->answer_dialog(confirm_suggested_versions());
    f.click_button(QStringLiteral("cleanButton"));
    f.wait_until_idle();
    EXPECT_EQ(f.prompts->titles().last(), QStringLiteral("Änderung läuft bereits"));
    // Only reads go out, and the unchanged saved versions show that no backup was made.
    for (const auto& request : f.tenant().server.requests()) {
        EXPECT_TRUE(request.method == "GET") << request.method << " " << request.target;
    }
    EXPECT_EQ(f.tenant().model.artifact("Orders")->saved_versions,
              (std::vector<std::string>{"1.0.0", "1.0.0.backup"}));
}

TEST(WindowRestore, ClosingTheWindowDuringACleanupStillWritesBothJournalLines) {
    RestoreWindow f;
    // Deleting Old.groovy takes 1.2 s, so the clean-up is still running when the window closes.
    f.tenant().server.reply("DELETE",
                            "/api/v1/IntegrationDesigntimeArtifacts(Id='Orders',Version='Active')"
                            "/$links/Resources(Name='Old.groovy',ResourceType='groovy')",
                            ScriptedReply(200, "", "", {}, 1200ms));
    f.open_on(testkit::flow_using_one_script("Orders", "P1", {"Old.groovy", "Spare.groovy"}));
    f.prompts->answer_dialog(confirm_suggested_versions());
    f.click_button(QStringLiteral("cleanButton"));
    // A set clean_thread shows that the clean-up started before the close.
    ASSERT_FALSE(f.window().session().clean_thread.isNull());

    // The checks straight after close_window expect the finished clean-up and both journal lines,
    // so closing must wait for the running thread instead of cutting it off.
    f.close_window();

    EXPECT_EQ(f.tenant().model.artifact("Orders")->version, "1.0.1") << "the clean-up ran on";
    const std::vector<Json> lines = f.journal_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "cleanup_started");
    EXPECT_EQ(lines[0]["flow_id"], "Orders");
    EXPECT_EQ(lines[0]["backup_version"], "1.0.0.backup");
    EXPECT_EQ(lines[0]["planned"], Json::parse(R"(["Old.groovy", "Spare.groovy"])"));
    EXPECT_EQ(lines[1]["kind"], "cleanup");
    EXPECT_EQ(lines[1]["run_id"], lines[0]["run_id"]);
    EXPECT_FALSE(lines[0]["run_id"].get<std::string>().empty());
    EXPECT_EQ(lines[1]["deleted"].size(), 2u);
    EXPECT_EQ(lines[1]["new_version_created"], true);
}

TEST(WindowRestore, AnInterruptedCleanupIsShownOnceAndCanBeRestoredFromTheHistory) {
    RestoreWindow f;
    ModelArtifact flow = testkit::flow_using_one_script("Orders", "P1", {"Old.groovy"});
    flow.saved_versions = {"1.0.0", "1.0.0.backup"};
    // The backup holds the full flow from before the one deletion that is simulated next.
    flow.saved_contents["1.0.0.backup"] = {flow.resources, flow.archive_entries};
    // A crash after the first deletion: the start line is all the journal holds.
    f.journal_start_of_orders();
    // Dropping the last resource and archive entry gives the state after the first deletion.
    flow.resources.pop_back();
    flow.archive_entries.pop_back();

    f.open_on(flow);
    // No lock is held, so the start line without an outcome is reported as interrupted.
    ASSERT_EQ(f.prompts->titles(), testkit::texts({"Bereinigung unterbrochen"}));
    EXPECT_EQ(f.prompts->shown[0].text,
              QStringLiteral("Die Bereinigung von „Orders“ (System DEV) wurde unterbrochen. Ihre "
                             "Backup-Version ist 1.0.0.backup; sie kann im Verlauf "
                             "wiederhergestellt werden."));
    EXPECT_EQ(f.prompts->shown[0].icon, QMessageBox::Warning);

    f.close_window();
    f.prompts->shown.clear();
    f.open();
    f.wait_until_idle();
    EXPECT_TRUE(f.prompts->shown.empty()) << "told once";

    f.click_package(QStringLiteral("Finance"));
    f.wait_until_idle();
    f.click_artifact(QStringLiteral("Orders"));
    f.wait_until_idle();
    // The interrupted clean-up never created 1.0.1, so with 1.0.0 and 1.0.0.backup saved, 1.0.1 is
    // the next version suggested.
    f.restore_from_history(QStringLiteral("1.0.1"));

    EXPECT_EQ(f.prompts->titles(),
              testkit::texts({"Verlauf", "Wiederherstellen?", "Wiederherstellung erfolgreich"}));
    const ModelArtifact restored = *f.tenant().model.artifact("Orders");
    EXPECT_EQ(restored.version, "1.0.1");
    EXPECT_EQ(restored.archive_entries, restored.saved_contents.at("1.0.0.backup").archive_entries);
}

}  // namespace
}  // namespace tarnwick
