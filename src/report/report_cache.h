#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "records/analysis_memory.h"
#include "report/report_options.h"
#include "storage/analysis_cache.h"

namespace tarnwick::report {

// The analysis cache file the options ask for: in --cache-dir, else in the system's folder;
// none with --no-cache or for a tenant from the environment without --cache-dir.
std::optional<std::filesystem::path> report_cache_file(
    const ReportOptions& options, const std::filesystem::path& settings_directory);

// The cache a run reads and fills, and the memory of it for the tenant's analyses.
struct ReportCache {
    std::shared_ptr<AnalysisCache> cache;
    AnalysisMemory memory;
    // The same cache for the tenant's script collections.
    AnalysisMemory collection_memory;
};

// Opens the cache the options ask for (none asked: an empty memory). What storage prints goes
// to standard error.
ReportCache open_report_cache(const ReportOptions& options,
                              const std::filesystem::path& settings_directory,
                              const std::string& tenant);

}  // namespace tarnwick::report
