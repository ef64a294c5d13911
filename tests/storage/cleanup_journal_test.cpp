#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

#include "storage/cleanup_journal.h"
#include "storage/journal_history.h"
#include "storage_test_support.h"
#include "support/storage/manual_clock.h"

namespace tarnwick {
namespace {

using namespace std::chrono;
using testkit::mode_of;
using testkit::read_bytes;
using testkit::write_bytes;
using Json = nlohmann::json;

// 2026-12-16 09:30:05.250 in the manual clock's zone, UTC.
LocalDateTime noon_ish() {
    return local_days{year{2026} / 12 / 16} + hours{9} + minutes{30} + seconds{5} +
           milliseconds{250};
}

CleanupJournalEntry sample_entry() {
    CleanupJournalEntry entry;
    entry.run_id = "run-7";
    entry.flow = {"Prüfung", "https://tenant.example:443/base", "P1", "F1", "Orders \"EU\""};
    entry.analysed_version = "1.0.3";
    entry.backup_version = "1.0.3.backup";
    entry.backup_created = true;
    entry.deleted = {{"Old.groovy", "groovy"}, {"README", ""}};
    entry.failed = {{"Locked.xsd", "Error deleting resource: gesperrt"}};
    entry.skipped_in_use = {"Helper.groovy"};
    entry.skipped_missing = {"Gone.js"};
    entry.new_version = "1.0.4";
    entry.new_version_created = true;
    return entry;
}

std::vector<Json> journal_lines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    for (const std::string& line : testkit::split_lines(read_bytes(file))) {
        lines.push_back(Json::parse(line));
    }
    return lines;
}

struct JournalFolder {
    testkit::TempFolder root;
    std::filesystem::path settings = root.path() / ".tarnwick";
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(noon_ish());
    CleanupJournal journal{settings, clock};
};

TEST(CleanupJournal, AppendsOneAsciiJsonLinePerCleanUpInAFileOnlyTheUserReads) {
    JournalFolder f;
    EXPECT_TRUE(
        testkit::printed_lines([&] { EXPECT_TRUE(f.journal.append(sample_entry())); }).empty());
    CleanupJournalEntry aborted;
    aborted.flow.system_name = "DEV";
    aborted.flow.flow_id = "F2";
    aborted.completed = false;
    aborted.abort_error = "Fehler beim Erstellen der Backup-Version: kaputt";
    aborted.backup_version = "2.backup";
    f.clock->set(noon_ish() + hours{1});
    EXPECT_TRUE(f.journal.append(aborted));

    EXPECT_EQ(f.journal.file(), f.settings / "journal.jsonl");
    EXPECT_EQ(mode_of(f.settings), 0700u);
    EXPECT_EQ(mode_of(f.journal.file()), 0600u);
    const std::string bytes = read_bytes(f.journal.file());
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2);

    const std::vector<Json> lines = journal_lines(f.journal.file());
    ASSERT_EQ(lines.size(), 2u);
    const Json expected = Json::parse(R"({
        "kind": "cleanup", "format": 1, "time": "2026-12-16T09:30:05.250Z", "run_id": "run-7",
        "system_name": "Prüfung", "base_url": "https://tenant.example:443/base",
        "package_id": "P1", "flow_id": "F1", "flow_name": "Orders \"EU\"",
        "analysed_version": "1.0.3", "completed": true, "abort_error": null,
        "backup_version": "1.0.3.backup", "backup_created": true,
        "deleted": [{"name": "Old.groovy", "type": "groovy"}, {"name": "README", "type": ""}],
        "failed": [{"name": "Locked.xsd", "error": "Error deleting resource: gesperrt"}],
        "unknown": [], "skipped_in_use": ["Helper.groovy"], "skipped_missing": ["Gone.js"],
        "new_version": "1.0.4", "new_version_created": true, "new_version_unknown": false,
        "new_version_error": null, "recheck_error": null, "journal_error": null})");
    EXPECT_EQ(lines[0], expected);
    EXPECT_EQ(lines[1]["time"], "2026-12-16T10:30:05.250Z");
    EXPECT_EQ(lines[1]["completed"], false);
    EXPECT_EQ(lines[1]["abort_error"], "Fehler beim Erstellen der Backup-Version: kaputt");
    EXPECT_EQ(lines[1]["backup_created"], false);
    EXPECT_EQ(lines[1]["deleted"], Json::array());
}

TEST(CleanupJournal, LeavesCredentialsInABaseUrlOutAlsoWhereAUrlParserGivesUp) {
    struct Case {
        const char* url;
        const char* recorded;
    };
    const Case cases[] = {
        {"https://user:s3cret@tenant.example/api", "https://tenant.example/api"},
        {"https://s3cret@tenant.example:8443", "https://tenant.example:8443"},
        // An "@" in the password: the authority's last "@" ends the userinfo.
        {"https://user:s3@cret@tenant.example/api?x=@y", "https://tenant.example/api?x=@y"},
        // URLs that a strict parser refuses: a space, a bad escape, a port out of range.
        {"https://user:s3 cret@tenant.example/api", "https://tenant.example/api"},
        {"https://user:s3cret%zz@tenant.example/", "https://tenant.example/"},
        {"https://user:s3cret@tenant.example:99999/", "https://tenant.example:99999/"},
        {"https://tenant.example/a@b", "https://tenant.example/a@b"},
        {"https://tenant.example", "https://tenant.example"},
    };
    for (const Case& c : cases) {
        CleanupJournalEntry entry;
        entry.flow.base_url = c.url;
        const std::string line = CleanupJournal::line_for(entry, UtcDateTime{});
        EXPECT_EQ(line.find("s3"), std::string::npos) << line;
        EXPECT_EQ(Json::parse(line)["base_url"], c.recorded) << c.url;
    }
    CleanupJournalStart start;
    start.flow.base_url = "https://user:s3 cret@tenant.example";
    RestoreJournalEntry restore;
    restore.flow.base_url = start.flow.base_url;
    for (const std::string& line : {CleanupJournal::line_for(start, UtcDateTime{}),
                                    CleanupJournal::line_for(restore, UtcDateTime{})}) {
        EXPECT_EQ(Json::parse(line)["base_url"], "https://tenant.example") << line;
        EXPECT_EQ(Json::parse(line)["time"], "1970-01-01T00:00:00.000Z");
    }
}

TEST(CleanupJournal, ReadsRunsJoinedByRunIdOldestFirst) {
    JournalFolder f;
    EXPECT_TRUE(read_journal(f.journal.file()).empty()) << "no file yet";
    std::filesystem::create_directory(f.settings);
    // A line from before start lines existed: an outcome without kind or run id.
    write_bytes(f.journal.file(),
                R"({"system_name": "DEV", "flow_id": "F0", "completed": true,)"
                R"( "backup_created": true, "deleted": [{"name": "A.groovy", "type": "groovy"}]})"
                "\n{\"torn\":\n");

    const JournalFlow flow{"DEV", "https://tenant.example", "P1", "F1", "Orders"};
    CleanupJournalStart finished_start{
        "run-1", flow, "1.0.3.backup", "1.0.4", {"Old.groovy", "Locked.xsd"}};
    EXPECT_TRUE(f.journal.append_start(finished_start));
    CleanupJournalStart cut_short{"run-2", flow, "1.0.4.backup", "1.0.5", {"Spare.groovy"}};
    EXPECT_TRUE(f.journal.append_start(cut_short));
    CleanupJournalEntry outcome = sample_entry();
    outcome.run_id = "run-1";
    outcome.flow.system_name = "DEV";
    outcome.flow.base_url = "https://tenant.example";
    f.clock->set(noon_ish() + minutes{2});
    EXPECT_TRUE(f.journal.append(outcome));
    RestoreJournalEntry restore{"run-3", flow, "run-1", "1.0.3.backup",
                                "1.0.5", true, false,   "Version 1.0.5 wurde nicht gespeichert"};
    EXPECT_TRUE(f.journal.append_restore(restore));

    std::vector<JournalRun> runs = read_journal(f.journal.file());
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].flow_id, "F0");
    EXPECT_EQ(runs[0].state, JournalRun::State::finished);
    EXPECT_EQ(runs[0].deleted, std::vector<std::string>{"A.groovy"});

    const JournalRun& finished = runs[1];
    EXPECT_EQ(finished.run_id, "run-1");
    EXPECT_EQ(finished.state, JournalRun::State::finished);
    EXPECT_EQ(finished.time, "2026-12-16T09:30:05.250Z") << "the start line's time";
    EXPECT_EQ(finished.planned, (std::vector<std::string>{"Old.groovy", "Locked.xsd"}));
    EXPECT_EQ(finished.deleted, (std::vector<std::string>{"Old.groovy", "README"}));
    EXPECT_EQ(finished.failed, std::vector<std::string>{"Locked.xsd"});
    EXPECT_EQ(finished.skipped, (std::vector<std::string>{"Helper.groovy", "Gone.js"}));
    EXPECT_TRUE(finished.backup_created);
    EXPECT_TRUE(finished.new_version_created);

    const JournalRun& interrupted = runs[2];
    EXPECT_EQ(interrupted.state, JournalRun::State::interrupted);
    EXPECT_FALSE(interrupted.interruption_noted);
    EXPECT_TRUE(interrupted.backup_created);
    EXPECT_EQ(interrupted.backup_version, "1.0.4.backup");
    EXPECT_EQ(interrupted.planned, std::vector<std::string>{"Spare.groovy"});

    const JournalRun& restored = runs[3];
    EXPECT_EQ(restored.kind, JournalRun::Kind::restore);
    EXPECT_EQ(restored.state, JournalRun::State::aborted);
    EXPECT_EQ(restored.cleanup_run_id, "run-1");
    EXPECT_TRUE(restored.content_restored);
    EXPECT_FALSE(restored.new_version_created);
    EXPECT_EQ(restored.error, "Version 1.0.5 wurde nicht gespeichert");

    EXPECT_TRUE(f.journal.append_interruption_noted("run-2"));
    runs = read_journal(f.journal.file());
    EXPECT_EQ(runs[2].state, JournalRun::State::interrupted);
    EXPECT_TRUE(runs[2].interruption_noted);

    // Every line written begins with its kind and carries its format; the line from before
    // formats were numbered was read above alike.
    const std::vector<std::string> lines = testkit::split_lines(read_bytes(f.journal.file()));
    ASSERT_EQ(lines.size(), 7u);
    for (std::size_t index = 2; index < lines.size(); ++index) {
        EXPECT_EQ(lines[index].rfind(R"({"kind":)", 0), 0u) << lines[index];
        EXPECT_EQ(Json::parse(lines[index]).value("format", 0), 1) << lines[index];
    }
}

TEST(CleanupJournal, KeepsEarlierLinesTightensAccessRightsAndReadsPastATornLine) {
    JournalFolder f;
    std::filesystem::create_directory(f.settings);
    const std::string torn = R"({"kind":"cleanup_started","time":"2024-01-01T00:00:00.000Z","ru)";
    write_bytes(f.journal.file(), "{\"earlier\":1}\n" + torn);
    ::chmod(f.journal.file().c_str(), 0644);

    EXPECT_TRUE(f.journal.append(sample_entry()));

    EXPECT_EQ(mode_of(f.journal.file()), 0600u);
    // Appended as it is: the file is never read or cut back by a writer.
    const std::string bytes = read_bytes(f.journal.file());
    EXPECT_EQ(bytes.rfind("{\"earlier\":1}\n" + torn + "{\"kind\":\"cleanup\"", 0), 0u);
    // The torn start line is passed over; the appended line is read from where it begins.
    const std::vector<JournalRun> runs = read_journal(f.journal.file());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].flow_id, "F1");
    EXPECT_EQ(runs[1].state, JournalRun::State::finished);
}

TEST(CleanupJournal, AFailedAppendPrintsOneLineAndLeavesTheFileAsItWas) {
    struct Case {
        const char* name;
        std::function<void(const JournalFolder&)> prepare;
    };
    const Case cases[] = {
        {"journal path is a folder",
         [](const JournalFolder& f) { std::filesystem::create_directories(f.journal.file()); }},
        {"journal path is a link",
         [](const JournalFolder& f) {
             std::filesystem::create_directory(f.settings);
             write_bytes(f.root.path() / "elsewhere", "");
             std::filesystem::create_symlink(f.root.path() / "elsewhere", f.journal.file());
         }},
        {"settings path is a file",
         [](const JournalFolder& f) { write_bytes(f.settings, "a file in the way"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalFolder f;
        c.prepare(f);
        bool written = true;
        const auto printed =
            testkit::printed_lines([&] { written = static_cast<bool>(f.journal.append({})); });
        EXPECT_FALSE(written);
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].rfind("Fehler beim Schreiben des Bereinigungsprotokolls: ", 0), 0u)
            << printed[0];
    }

    // A disk that fills up in the middle of the line: the torn part stays (cutting the file back
    // could cut a line another writer appended meanwhile), and the reader passes over it.
    JournalFolder f;
    std::filesystem::create_directory(f.settings);
    const std::string earlier = std::string(1000, 'x') + "\n";
    write_bytes(f.journal.file(), earlier);
    {
        testkit::FileSizeLimit limit(1024);
        const auto printed =
            testkit::printed_lines([&] { EXPECT_FALSE(f.journal.append(sample_entry())); });
        EXPECT_EQ(printed.size(), 1u);
    }
    EXPECT_EQ(read_bytes(f.journal.file()).size(), 1024u);
    EXPECT_TRUE(read_journal(f.journal.file()).empty());
    CleanupJournalEntry later = sample_entry();
    later.run_id = "run-later";
    EXPECT_TRUE(f.journal.append(later));
    const std::vector<JournalRun> runs = read_journal(f.journal.file());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].run_id, "run-later");
}

}  // namespace
}  // namespace tarnwick
