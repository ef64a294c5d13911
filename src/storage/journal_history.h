#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// One clean-up or restore as the journal tells it, its lines joined by run id.
struct JournalRun {
    enum class Kind { cleanup, restore };
    enum class State {
        finished,     // the outcome line is there (a clean-up ended, a restore saved its version)
        aborted,      // it ended early: `error` says why
        interrupted,  // a clean-up's start line has no outcome line
    };

    Kind kind = Kind::cleanup;
    State state = State::finished;
    // For an interrupted clean-up: whether the user has been told of it already, and whether
    // it is still running (in this or another process) rather than cut short; the journal
    // alone cannot tell the latter, the window sets it.
    bool interruption_noted = false;
    bool running = false;
    // UTC, "YYYY-MM-DDTHH:MM:SS.mmmZ", of the run's first line.
    std::string time;
    std::string run_id;
    std::string system_name;
    std::string base_url;
    std::string package_id;
    std::string flow_id;
    std::string flow_name;
    std::string backup_version;
    bool backup_created = false;
    std::string new_version;
    bool new_version_created = false;
    // A clean-up's names: what it set out to delete, what went, what the tenant refused, what
    // was left alone.
    std::vector<std::string> planned;
    std::vector<std::string> deleted;
    std::vector<std::string> failed;
    std::vector<std::string> skipped;
    // Deletions whose outcome nobody can tell; whether the new version's outcome is open; and
    // whether nothing was deleted because the second look or the record ahead failed.
    std::vector<std::string> unknown;
    bool new_version_unknown = false;
    bool blocked = false;
    // Every error the outcome line names, one text each ("name: error" for a deletion).
    std::vector<std::string> errors;
    // A restore: whether the tenant took the backup's content, and of which clean-up.
    bool content_restored = false;
    std::string cleanup_run_id;
    std::optional<std::string> error;
};

// The runs of the journal file in the order they began, oldest first. Lines that cannot be read
// (a torn line, another shape) are passed over; a missing file is an empty journal. Never
// raises: a file that cannot be read prints one line and gives what was read.
std::vector<JournalRun> read_journal(const std::filesystem::path& journal_file);

}  // namespace tarnwick
