#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "storage/clock.h"

namespace tarnwick {

// One clean-up as the journal records it. It names the system by its name and base URL only;
// nothing secret belongs in it.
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

    std::string system_name;
    std::string base_url;
    std::string package_id;
    std::string flow_id;
    std::string flow_name;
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
};

// The journal of clean-ups: "journal.jsonl" in the settings folder, one JSON object per line,
// appended and never rewritten. Appending never raises; a failure prints one line and the
// caller carries on.
class CleanupJournal {
public:
    CleanupJournal(std::filesystem::path settings_directory, std::shared_ptr<const Clock> clock);

    const std::filesystem::path& file() const { return file_; }

    // Appends the entry, stamped with the clock's time in UTC, as one line in a single write to
    // a file only the user may read (0600). Returns whether the line was written.
    bool append(const CleanupJournalEntry& entry) const;

    // The line for the entry at that time, with its line break; pure ASCII.
    static std::string line_for(const CleanupJournalEntry& entry, UtcDateTime time);
    // "YYYY-MM-DDTHH:MM:SS.mmmZ".
    static std::string format_utc(UtcDateTime time);

private:
    std::filesystem::path settings_directory_;
    std::filesystem::path file_;
    std::shared_ptr<const Clock> clock_;
};

}  // namespace tarnwick
