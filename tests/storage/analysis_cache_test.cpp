/*
 * Tests AnalysisCache, an SQLite file that stores analysis documents and script collections.
 * Entries are keyed by tenant URL, flow id, version and modification time, and the file keeps one
 * row per flow. AnalysisKey::of gives a key only for numbered, saved versions. On opening, a
 * damaged file or one from a newer schema is copied to a .bak file, one notice line is printed,
 * and a fresh file is started. A first-schema file is upgraded in place instead. AnalysisMemory
 * wraps a shared cache for one tenant, and several processes may fill one file at once.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include "storage/analysis_cache.h"
#include "storage_test_support.h"

namespace tarnwick {
namespace {

using testkit::printed_lines;
using testkit::write_bytes;

// Builds an artifact from JSON as the tenant returns it. The timestamps are strings, and the
// version may be any JSON value, including null.
IntegrationDesigntimeArtifact flow(const std::string& id, const Json& version,
                                   const Json& modified = "1700000000000") {
    return IntegrationDesigntimeArtifact(Json{{"Id", id},
                                              {"Version", version},
                                              {"CreatedAt", "1600000000000"},
                                              {"ModifiedAt", modified}});
}

// Dereferences without a check, so only numbered versions may be passed here.
AnalysisKey key_of(const std::string& id, const std::string& version = "1.0.0") {
    return *AnalysisKey::of("https://tenant.example", flow(id, version));
}

// The name holds a non-ASCII letter, so an equal read-back shows that UTF-8 text is stored
// unchanged.
const std::string kDocument = R"({"unused":["Old.xsd"],"name":"Prüfung"})";

// Counts rows with SQLite directly, not through the cache, so tests see what the file really
// holds. The result is -1 when the count cannot be stepped.
std::int64_t row_count(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM analyses", -1, &statement, nullptr);
    const std::int64_t count =
        sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

TEST(StorageAnalysisCache, KeysOnlySavedVersions) {
    // Active in either case, and a null version, give no key. Numbered versions keep their version
    // string and gain a modification time.
    EXPECT_FALSE(AnalysisKey::of("u", flow("a", "Active")));
    EXPECT_FALSE(AnalysisKey::of("u", flow("a", "active")));
    EXPECT_FALSE(AnalysisKey::of("u", flow("a", nullptr)));
    const auto key = AnalysisKey::of("u", flow("a", "1.0.2"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->version, "1.0.2");
    EXPECT_FALSE(key->modified_at.empty());
}

TEST(StorageAnalysisCache, RoundTripsAnAnalysisAcrossOpenings) {
    testkit::TempFolder folder;
    const auto file = folder.path() / AnalysisCache::kFileName;
    {
        // This cache is closed at the end of the block, before the second opening reads the file.
        AnalysisCache cache(file);
        EXPECT_FALSE(cache.find(key_of("a")));
        cache.store(key_of("a"), kDocument);
    }
    AnalysisCache cache(file);
    EXPECT_FALSE(cache.notice());
    EXPECT_EQ(cache.find(key_of("a")), kDocument);
    // The file must grant no permissions to group or others.
    EXPECT_EQ(testkit::mode_of(file) & 0077, 0u);
}

TEST(StorageAnalysisCache, AnotherVersionTimestampOrTenantMisses) {
    testkit::TempFolder folder;
    AnalysisCache cache(folder.path() / AnalysisCache::kFileName);
    cache.store(key_of("a"), kDocument);
    // A key that differs in version, modification time or tenant URL must miss.
    EXPECT_FALSE(cache.find(key_of("a", "1.0.1")));
    EXPECT_FALSE(cache.find(
        *AnalysisKey::of("https://tenant.example", flow("a", "1.0.0", "1700000060000"))));
    EXPECT_FALSE(cache.find(*AnalysisKey::of("https://other.example", flow("a", "1.0.0"))));
    // A new version replaces the flow's old one rather than piling up beside it.
    cache.store(key_of("a", "1.0.1"), kDocument);
    EXPECT_TRUE(cache.find(key_of("a", "1.0.1")));
    EXPECT_FALSE(cache.find(key_of("a")));
    EXPECT_EQ(row_count(cache.file()), 1);
}

TEST(StorageAnalysisCache, SetsADamagedOrNewerFileAsideAndStartsAfresh) {
    // Three ways to spoil a file: a schema version above any the code knows, a file of bytes that
    // are not a database, and a real cache whose bytes past the first 4096 are overwritten.
    const auto newer = [](const std::filesystem::path& file) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    const auto garbage = [](const std::filesystem::path& file) {
        write_bytes(file, std::string(8192, 'x'));
    };
    const auto torn = [](const std::filesystem::path& file) {
        {
            AnalysisCache cache(file);
            for (int i = 0; i < 50; ++i) {
                cache.store(key_of("f" + std::to_string(i)), kDocument);
            }
        }
        std::string bytes = testkit::read_bytes(file);
        // Fifty rows make the file larger than 4096 bytes, so there is something past that offset
        // to overwrite.
        ASSERT_GT(bytes.size(), 4096u);
        std::fill(bytes.begin() + 4096, bytes.end(), '\x5a');
        write_bytes(file, bytes);
    };
    for (const auto& spoil : {std::function<void(const std::filesystem::path&)>(newer),
                              std::function<void(const std::filesystem::path&)>(garbage),
                              std::function<void(const std::filesystem::path&)>(torn)}) {
        testkit::TempFolder folder;
        const auto file = folder.path() / AnalysisCache::kFileName;
        spoil(file);
        const std::string before = testkit::read_bytes(file);
        std::unique_ptr<AnalysisCache> cache;
        // Opening must print exactly one line, the notice itself, and that notice names the .bak
        // file.
        const auto lines = printed_lines([&] { cache = std::make_unique<AnalysisCache>(file); });
        ASSERT_TRUE(cache->notice());
        EXPECT_NE(cache->notice()->find(".bak"), std::string::npos);
        EXPECT_EQ(lines, std::vector<std::string>{*cache->notice()});
        // The backup holds the spoiled bytes unchanged, and the fresh file accepts a new analysis
        // at once.
        EXPECT_EQ(testkit::read_bytes(file.string() + ".bak"), before);
        cache->store(key_of("a"), kDocument);
        EXPECT_TRUE(cache->find(key_of("a")));
    }
}

TEST(StorageAnalysisCache, MemoryKeepsAndRecallsSavedVersionsOnly) {
    testkit::TempFolder folder;
    const auto cache = std::make_shared<AnalysisCache>(folder.path() / AnalysisCache::kFileName);
    // The memory binds the cache to one tenant URL and takes artifacts instead of keys.
    const AnalysisMemory memory = AnalysisCache::memory_of(cache, "https://tenant.example");
    // An Active flow is neither kept nor recalled, and no row is written for it.
    memory.keep(flow("a", "Active"), kDocument);
    EXPECT_FALSE(memory.recall(flow("a", "Active")));
    EXPECT_EQ(row_count(cache->file()), 0);
    memory.keep(flow("a", "1.0.0"), kDocument);
    EXPECT_EQ(memory.recall(flow("a", "1.0.0")), kDocument);
}

// Two processes writing into one file at once, each its own connection: every row lands and the
// file stays sound.
TEST(StorageAnalysisCache, TwoProcessesFillOneFile) {
    testkit::TempFolder folder;
    const auto file = folder.path() / AnalysisCache::kFileName;
    { AnalysisCache create(file); }
    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        // Each child opens its own connection, writes 150 distinct keys, and leaves with _exit,
        // which skips the parent's exit handlers and static destructors.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            AnalysisCache cache(file);
            for (int i = 0; i < 150; ++i) {
                cache.store(key_of("p" + std::to_string(process) + "-" + std::to_string(i)),
                            kDocument);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that failed exits nonzero or is ended by a signal.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    AnalysisCache cache(file);
    EXPECT_FALSE(cache.notice());
    // 2 × 150 = 300 rows, none lost to the concurrent writes. One child's last key and the other's
    // first key are checked as samples.
    EXPECT_EQ(row_count(file), 300);
    EXPECT_TRUE(cache.find(key_of("p0-149")));
    EXPECT_TRUE(cache.find(key_of("p1-0")));
}

}  // namespace
}  // namespace tarnwick

namespace tarnwick {
namespace {

TEST(StorageAnalysisCache, AFileOfTheFirstSchemaKeepsItsAnalysesAndGainsTheCollections) {
    testkit::TempFolder folder;
    const auto file = folder.path() / AnalysisCache::kFileName;
    {
        // Written with the current schema first. The next block drops script_collections and sets
        // user_version to 1, leaving the file as the first schema had it.
        AnalysisCache cache(file);
        cache.store(key_of("a"), "kept");
    }
    {
        // As the first schema left it: analyses only.
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "DROP TABLE script_collections; PRAGMA user_version = 1", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }
    // An older schema is upgraded in place, with no notice, and the stored analysis survives.
    AnalysisCache cache(file);
    EXPECT_FALSE(cache.notice());
    EXPECT_EQ(cache.find(key_of("a")), "kept");
    // Collections live apart from flows of the same id.
    EXPECT_FALSE(cache.find_collection(key_of("a")));
    // Storing a collection under the same key leaves the flow's analysis untouched.
    cache.store_collection(key_of("a"), R"({"scripts":["A.groovy"]})");
    EXPECT_EQ(cache.find_collection(key_of("a")), R"({"scripts":["A.groovy"]})");
    EXPECT_EQ(cache.find(key_of("a")), "kept");
}

}  // namespace
}  // namespace tarnwick
