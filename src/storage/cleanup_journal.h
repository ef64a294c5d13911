#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "storage/clock.h"

namespace tarnwick {

// Where a journal line stands: the system by its name and base URL only (nothing secret belongs
// in the journal) and the flow.
struct JournalFlow {
    std::string system_name;
    std::string base_url;
    std::string package_id;
    std::string flow_id;
    std::string flow_name;
};

// The line a clean-up writes right before its first deletion: the run, the saved backup and the
// names it is about to delete. The run's outcome line (CleanupJournalEntry) follows with the same
// run id; a start line without one is a run that was cut short (a crash, a killed process).
struct CleanupJournalStart {
    std::string run_id;
    JournalFlow flow;
    std::string backup_version;
    std::string new_version;
    std::vector<std::string> planned;
};

// One restore of a flow from the backup version of a clean-up.
struct RestoreJournalEntry {
    std::string run_id;
    JournalFlow flow;
    // The clean-up run whose backup was restored.
    std::string cleanup_run_id;
    std::string backup_version;
    std::string new_version;
    // Whether the tenant took the backup's archive as the flow's content, and saved the version.
    bool content_restored = false;
    bool new_version_created = false;
    std::optional<std::string> error;
};

// One clean-up's outcome as the journal records it.
struct CleanupJournalEntry {
    struct Deleted {
        std::string name;
        // The type the deletion was requested with.
        std::string type;
    };
    struct Failed {
        std::string name;
        std::string error;
    };

    std::string run_id;
    JournalFlow flow;
    // The flow's version as the analysis behind the clean-up saw it.
    std::string analysed_version;

    // False when the run ended early (a failed backup above all); `abort_error` then says why.
    bool completed = true;
    std::optional<std::string> abort_error;

    // The version numbers the user asked for, and whether the tenant saved them.
    std::string backup_version;
    bool backup_created = false;
    std::string new_version;
    bool new_version_created = false;

    std::vector<Deleted> deleted;
    std::vector<Failed> failed;
    // Names left alone because the flow uses them by now, or no longer lists them.
    std::vector<std::string> skipped_in_use;
    std::vector<std::string> skipped_missing;
    // Deletions whose outcome nobody can tell.
    std::vector<Failed> unknown;
    // Every further error of the run: the second look before the deletions, the record ahead,
    // the new version (and whether its outcome is open).
    std::optional<std::string> recheck_error;
    std::optional<std::string> journal_error;
    std::optional<std::string> new_version_error;
    bool new_version_unknown = false;
};

// Whether an append wrote its line, and why not.
struct JournalAppend {
    std::optional<std::string> failure;
    explicit operator bool() const { return !failure; }
};

// The journal of clean-ups and restores: "journal.jsonl" in the settings folder, one JSON object
// per line with its "kind" ("cleanup_started", "cleanup", "cleanup_interrupted", "restore") and
// its "format", appended and never rewritten or cut back. Appending never raises; a failure prints
// one line and says why. Appends may come from any thread and any process; read_journal is its
// reader.
class CleanupJournal {
public:
    CleanupJournal(std::filesystem::path settings_directory, std::shared_ptr<const Clock> clock);

    // The journal's file in a settings folder.
    static std::filesystem::path file_in(const std::filesystem::path& settings_directory);

    const std::filesystem::path& file() const { return file_; }

    // Appends the entry, stamped with the clock's time in UTC, as one line to a file only the
    // user may read (0600).
    JournalAppend append(const CleanupJournalEntry& entry) const;
    JournalAppend append_start(const CleanupJournalStart& start) const;
    JournalAppend append_restore(const RestoreJournalEntry& entry) const;
    // Records that the user has been told of the cut-short run, so that he is told once.
    JournalAppend append_interruption_noted(const std::string& run_id) const;

    // The line for the entry at that time, with its line break; pure ASCII.
    static std::string line_for(const CleanupJournalEntry& entry, UtcDateTime time);
    static std::string line_for(const CleanupJournalStart& start, UtcDateTime time);
    static std::string line_for(const RestoreJournalEntry& entry, UtcDateTime time);
    // "YYYY-MM-DDTHH:MM:SS.mmmZ".
    static std::string format_utc(UtcDateTime time);

private:
    template <typename Entry>
    JournalAppend append_line_for(const Entry& entry) const;
    JournalAppend append_text(const std::string& line) const;

    std::filesystem::path settings_directory_;
    std::filesystem::path file_;
    std::shared_ptr<const Clock> clock_;
};

}  // namespace tarnwick
