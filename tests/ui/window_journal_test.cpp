/*
 * Checks the clean-up journal, which is written as JSON lines into the fixture's settings
 * directory. JournalWindow opens flow Orders, whose three resources include two unused ones, and
 * scripts the tenant to refuse deleting Locked.xsd. clean() confirms the dialog's suggested
 * versions and presses the clean button. The first test reads the journal after a partial failure
 * and again after a refused backup. The second blocks the journal path with a directory and shows
 * that nothing is deleted when the start line cannot be written.
 */
#include <sys/stat.h>

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "support/ui/window_fixture.h"

namespace tarnwick {
namespace {

using testkit::ModelArtifact;
using testkit::ScriptedPrompts;
using testkit::ScriptedReply;
using testkit::WindowFixture;
using Json = nlohmann::json;

// The flow "Orders" of package P1: its flow file uses Used.groovy; Old.groovy and Locked.xsd
// are unused.
ModelArtifact orders_flow() {
    ModelArtifact flow;
    flow.id = "Orders";
    flow.name = "Orders";
    flow.package_id = "P1";
    flow.saved_versions = {"1.0.0"};
    flow.resources = {{"Used.groovy", "groovy", "def x = 1"},
                      {"Old.groovy", "groovy", "def y = 2"},
                      {"Locked.xsd", "xsd", "<xs:schema/>"}};
    flow.archive_entries = {
        {"src/main/resources/scenarioflows/integrationflow/Main.iflw",
         "<bpmn2:definitions>script Used.groovy</bpmn2:definitions>"},
        {"src/main/resources/script/Used.groovy", "def x = 1"},
        {"src/main/resources/script/Old.groovy", "def y = 2"},
        {"src/main/resources/xsd/Locked.xsd", "<xs:schema/>"},
    };
    return flow;
}

// Confirms the clean-up dialog with the versions it suggests.
ScriptedPrompts::DialogScript confirm_suggested_versions() {
    // The prompts fake runs this on the dialog it intercepts. Clicking start without editing any
    // field accepts the versions the dialog proposes.
    return [](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("startCleanupButton")),
                          Qt::LeftButton);
    };
}

struct JournalWindow : WindowFixture {
    JournalWindow() {
        tenant().model.add_package({"P1", "Finance"});
        tenant().model.add_artifact(orders_flow());
        // Only this DELETE fails, so a clean-up removes Old.groovy and records Locked.xsd as
        // failed, which gives the partial-failure outcome.
        tenant().server.reply("DELETE",
                              "/api/v1/IntegrationDesigntimeArtifacts(Id='Orders',Version='Active')"
                              "/$links/Resources(Name='Locked.xsd',ResourceType='xsd')",
                              ScriptedReply(500, R"({"error":{"message":{"value":"gesperrt"}}})"));
        register_system("DEV");
        open();
        wait_until_idle();
        click_package(QStringLiteral("Finance"));
        wait_until_idle();
        click_artifact(QStringLiteral("Orders"));
        wait_until_idle();
    }

    void clean() {
        // Queued before the click so that it is ready when the button opens the configuration
        // dialog.
        prompts->answer_dialog(confirm_suggested_versions());
        click_button(QStringLiteral("cleanButton"));
        wait_until_idle();
    }

    std::filesystem::path journal() const { return settings() / "journal.jsonl"; }

    // Each line is parsed as its own JSON value, and Json::parse throws on a blank or malformed
    // line, so a torn write fails the test. A missing file yields an empty vector because getline
    // fails at once.
    std::vector<Json> journal_lines() const {
        std::ifstream in(journal());
        std::vector<Json> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(Json::parse(line));
        }
        return lines;
    }
};

TEST(WindowJournal, EveryCleanUpLeavesItsLinesAFailedBackupIncluded) {
    JournalWindow f;
    f.clean();
    // Two prompts are expected: the configuration dialog and the partial-failure report.
    ASSERT_EQ(f.prompts->titles(), testkit::texts({"Bereinigung konfigurieren",
                                                   "Bereinigung teilweise fehlgeschlagen"}));

    std::vector<Json> lines = f.journal_lines();
    ASSERT_EQ(lines.size(), 2u);
    const Json& start = lines[0];
    EXPECT_EQ(start["kind"], "cleanup_started");
    // Both unused resources are planned, listed in name order.
    EXPECT_EQ(start["planned"], Json::parse(R"(["Locked.xsd", "Old.groovy"])"));
    EXPECT_EQ(start["backup_version"], "1.0.0.backup");
    const Json& line = lines[1];
    EXPECT_EQ(line["kind"], "cleanup");
    // run_id ties the outcome line to the start line of the same run.
    EXPECT_EQ(line["run_id"], start["run_id"]);
    EXPECT_EQ(line["time"], "2026-12-16T10:00:00.000Z");
    EXPECT_EQ(line["system_name"], "DEV");
    EXPECT_EQ(line["base_url"], f.tenant().server.base_url());
    EXPECT_EQ(line["package_id"], "P1");
    EXPECT_EQ(line["flow_id"], "Orders");
    EXPECT_EQ(line["flow_name"], "Orders");
    // Analysed version 1.0.0 gives backup 1.0.0.backup and new version 1.0.1, with the last number
    // raised by one.
    EXPECT_EQ(line["analysed_version"], "1.0.0");
    EXPECT_EQ(line["completed"], true);
    EXPECT_TRUE(line["abort_error"].is_null());
    EXPECT_EQ(line["backup_version"], "1.0.0.backup");
    EXPECT_EQ(line["backup_created"], true);
    EXPECT_EQ(line["deleted"], Json::parse(R"([{"name": "Old.groovy", "type": "groovy"}])"));
    EXPECT_EQ(
        line["failed"],
        Json::parse(R"([{"name": "Locked.xsd", "error": "Error deleting resource: gesperrt"}])"));
    EXPECT_EQ(line["skipped_in_use"], Json::array());
    EXPECT_EQ(line["skipped_missing"], Json::array());
    EXPECT_EQ(line["unknown"], Json::array());
    EXPECT_EQ(line["new_version"], "1.0.1");
    EXPECT_EQ(line["new_version_created"], true);
    EXPECT_TRUE(line["new_version_error"].is_null());
    EXPECT_TRUE(line["recheck_error"].is_null());

    struct stat status {};
    ASSERT_EQ(::stat(f.journal().c_str(), &status), 0);
    // Masking with 07777 keeps only the permission bits; 0600 means read and write for the owner
    // alone.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    // No file the fixture can see may hold the fixture's secret.
    EXPECT_TRUE(f.files_containing(WindowFixture::secret).empty());

    // The re-analysis found Locked.xsd still unused; the tenant now refuses the next backup.
    f.tenant().server.reply(
        "POST",
        "/api/v1/"
        "IntegrationDesigntimeArtifactSaveAsVersion?Id='Orders'&SaveAsVersion='1.0.1.backup'",
        ScriptedReply(400, R"({"error":{"message":{"value":"boom"}}})"));
    // This second run works on 1.0.1, the version the first run created.
    f.clean();
    // Two titles come from the first run; this run adds the configuration dialog and the
    // not-performed box.
    ASSERT_EQ(f.prompts->titles().size(), 4);
    EXPECT_EQ(f.prompts->titles().last(), QStringLiteral("Bereinigung nicht durchgeführt"));

    // The backup failed: nothing was about to be deleted, so the outcome is the only line.
    lines = f.journal_lines();
    ASSERT_EQ(lines.size(), 3u);
    const Json& aborted = lines[2];
    // Each run gets a fresh run id.
    EXPECT_NE(aborted["run_id"], lines[1]["run_id"]);
    EXPECT_EQ(aborted["flow_id"], "Orders");
    EXPECT_EQ(aborted["analysed_version"], "1.0.1");
    EXPECT_EQ(aborted["completed"], false);
    EXPECT_EQ(aborted["abort_error"],
              "Fehler beim Erstellen der Backup-Version: Error saving as version: boom");
    EXPECT_EQ(aborted["backup_version"], "1.0.1.backup");
    EXPECT_EQ(aborted["backup_created"], false);
    EXPECT_EQ(aborted["deleted"], Json::array());
    EXPECT_EQ(aborted["failed"], Json::array());
    // The next version is still computed, 1.0.1 to 1.0.2, even though it was never created.
    EXPECT_EQ(aborted["new_version"], "1.0.2");
    EXPECT_EQ(aborted["new_version_created"], false);
}

TEST(WindowJournal, NothingIsDeletedWhenTheJournalsFirstLineCannotBeWritten) {
    JournalWindow f;
    // A directory at the journal path makes opening it as a file fail.
    std::filesystem::create_directory(f.journal());  // in the way of the file

    ::testing::internal::CaptureStdout();
    f.clean();
    const std::string printed = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(f.prompts->titles(),
              testkit::texts({"Bereinigung konfigurieren", "Bereinigung nicht durchgeführt"}));
    EXPECT_TRUE(f.prompts->shown.back().text.contains(
        QStringLiteral("Protokoll der Bereinigung nicht geschrieben werden konnte")))
        << f.prompts->shown.back().text.toStdString();
    // One line for the start line, one for the outcome.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2) << printed;
    // rfind with position 0 returns 0 only when the text starts with this prefix.
    EXPECT_EQ(printed.rfind("Fehler beim Schreiben des Bereinigungsprotokolls: ", 0), 0u)
        << printed;
    const auto flow = f.tenant().model.artifact("Orders");
    // The backup exists while all three resources remain: the backup is made first, and the failed
    // start line then stops the deletions.
    EXPECT_EQ(flow->saved_versions, (std::vector<std::string>{"1.0.0", "1.0.0.backup"}));
    EXPECT_EQ(flow->resources.size(), 3u) << "nothing deleted";
}

}  // namespace
}  // namespace tarnwick
