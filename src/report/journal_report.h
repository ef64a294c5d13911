#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "report/report_options.h"
#include "storage/journal_history.h"

namespace tarnwick::report {

// The runs of the journal in the settings folder that belong to a registered system (by name
// and base URL), or to the one system named, oldest first. Reads only: nothing is created or
// rewritten. Throws Error when the systems file exists but cannot be read.
std::vector<JournalRun> registered_journal_runs(const std::filesystem::path& settings_directory,
                                                const std::optional<std::string>& system);

// text: one block per run; json: {"journal": [...]} with one object per run; csv: a header row,
// then one row per run, lists joined with "; ". Tenant text is made printable as in the report.
std::string format_journal(const std::vector<JournalRun>& runs, OutputFormat format);

}  // namespace tarnwick::report
