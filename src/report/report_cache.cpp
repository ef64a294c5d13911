/*
 * Maps the run's options to an analysis cache: report_cache_file chooses the file, and
 * open_report_cache opens it and derives the tenant's analysis memory and collection memory from
 * one shared cache object.
 */
#include "report/report_cache.h"

#include "report/standard_output_to_errors.h"

namespace tarnwick::report {

// The order of the checks sets precedence: --no-cache first, then an explicit --cache-dir, then
// the system's own folder.
std::optional<std::filesystem::path> report_cache_file(
    const ReportOptions& options, const std::filesystem::path& settings_directory) {
    if (options.no_cache) {
        return std::nullopt;
    }
    if (options.cache_dir) {
        return std::filesystem::path(*options.cache_dir) / AnalysisCache::kFileName;
    }
    if (options.system) {
        return system_directory(settings_directory, *options.system) / AnalysisCache::kFileName;
    }
    return std::nullopt;
}

ReportCache open_report_cache(const ReportOptions& options,
                              const std::filesystem::path& settings_directory,
                              const std::string& tenant) {
    const auto file = report_cache_file(options, settings_directory);
    if (!file) {
        return {};
    }
    // Held until the function returns, so it covers opening the cache and both memories.
    StandardOutputToErrors storage_lines_to_errors;
    auto cache = std::make_shared<AnalysisCache>(*file);
    AnalysisMemory memory = AnalysisCache::memory_of(cache, tenant);
    AnalysisMemory collection_memory = AnalysisCache::collection_memory_of(cache, tenant);
    return {std::move(cache), std::move(memory), std::move(collection_memory)};
}

}  // namespace tarnwick::report
