#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "records/analysis_memory.h"
#include "records/integration_designtime_artifact.h"

namespace tarnwick {

class SqliteDatabase;
class SqliteStatement;

// What identifies one saved version of a flow on one tenant. A saved version never changes, so
// an analysis stored under its key stays true; the timestamps catch a version saved again under
// the same number.
struct AnalysisKey {
    std::string base_url;
    std::string flow_id;
    std::string version;
    std::string created_at;   // empty when the tenant sends none
    std::string modified_at;  // empty when the tenant sends none

    // None for a draft (version "Active") and for a record without id or version: their
    // content may change at any time.
    static std::optional<AnalysisKey> of(const std::string& base_url,
                                         const IntegrationDesigntimeArtifact& flow);
};

// The analyses of a system's saved flow versions, as documents in an SQLite file (WAL mode, a
// schema version in the file). Any number of threads and processes may use one file at once; each
// operation is one transaction. A file that is damaged, or was written by a newer schema, is kept
// aside under "<name>.bak" and started afresh, and `notice()` says so. No operation raises: a
// failure prints one line on standard output and counts as a miss.
class AnalysisCache {
public:
    // 2 added the scripts of script collections; a file of version 1 gains their table.
    static constexpr std::int64_t kSchemaVersion = 2;
    static constexpr const char* kFileName = "analysis_cache.sqlite";

    explicit AnalysisCache(std::filesystem::path file);
    ~AnalysisCache();
    AnalysisCache(const AnalysisCache&) = delete;
    AnalysisCache& operator=(const AnalysisCache&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // The German notice when the file found at opening was set aside, for the user to read.
    const std::optional<std::string>& notice() const { return notice_; }

    // The analysis document stored under the key.
    std::optional<std::string> find(const AnalysisKey& key);
    // Stores the document under its key and forgets the flow's other versions.
    void store(const AnalysisKey& key, const std::string& document);

    // The same for what a script collection's archive holds, keyed alike by collection id.
    std::optional<std::string> find_collection(const AnalysisKey& key);
    void store_collection(const AnalysisKey& key, const std::string& document);

    // The cache as the analyses of one tenant use it.
    static AnalysisMemory memory_of(std::shared_ptr<AnalysisCache> cache, std::string base_url);
    // The cache as the script collections of one tenant use it.
    static AnalysisMemory collection_memory_of(std::shared_ptr<AnalysisCache> cache,
                                               std::string base_url);

private:
    void _open();
    bool _sound();
    void _create_schema();
    void _set_aside(const std::string& reason);
    std::optional<std::string> _find(const char* table, const AnalysisKey& key,
                                     std::unique_ptr<SqliteStatement>& query);
    void _store(const char* table, const AnalysisKey& key, const std::string& document);

    std::filesystem::path file_;
    std::optional<std::string> notice_;
    std::mutex mutex_;
    std::unique_ptr<SqliteDatabase> db_;  // none when the file cannot be used at all
    // Prepared once: a lookup runs for every flow of a tenant.
    std::unique_ptr<SqliteStatement> find_query_;
    std::unique_ptr<SqliteStatement> find_collection_query_;
};

// The folder of a system's own files: "systems/{safe}" in the settings folder, {safe} being the
// name with every character that is neither a letter nor a number replaced by "_".
std::filesystem::path system_directory(const std::filesystem::path& settings_directory,
                                       const std::string& system_name);

}  // namespace tarnwick
