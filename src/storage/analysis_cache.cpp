/*
 * Keeps analysis documents for saved flow versions in an SQLite file, with one table for flow
 * analyses and one for script collections. The constructor opens the file under the mutex: it
 * creates the folder and file, checks the schema version and integrity, sets aside a damaged or
 * newer file and retries once, and adds tables when the schema is older. Every lookup and store
 * takes the mutex and does nothing once the database could not be opened. memory_of and
 * collection_memory_of wrap one table as AnalysisMemory callbacks that derive the key from the
 * artifact, so drafts are neither recalled nor stored.
 */
#include "storage/analysis_cache.h"

#include <QChar>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "core/translated.h"
#include "storage/files.h"
#include "storage/sqlite_database.h"

namespace tarnwick {

namespace {

constexpr int kBusyTimeoutMs = 10000;

void remove_file(const std::filesystem::path& file) {
    std::error_code ignored;
    // Errors are ignored, so a file that is already missing is fine.
    std::filesystem::remove(file, ignored);
}

}  // namespace

std::optional<AnalysisKey> AnalysisKey::of(const std::string& base_url,
                                           const IntegrationDesigntimeArtifact& flow) {
    // Compared without case: whatever might be a draft is never taken for a saved version.
    if (!flow.id || !flow.version || flow.version->empty() || flow.is_draft()) {
        return std::nullopt;
    }
    // Missing timestamps become empty strings, so a flow without them still gets a key.
    return AnalysisKey{base_url, *flow.id, *flow.version, flow.created_at.value_or(""),
                       flow.modified_at.value_or("")};
}

AnalysisCache::AnalysisCache(std::filesystem::path file) : file_(std::move(file)) {
    // _open writes db_ and notice_, so it runs under the same lock as every later operation.
    std::lock_guard lock(mutex_);
    _open();
}

AnalysisCache::~AnalysisCache() = default;

void AnalysisCache::_open() {
    try {
        create_private_directory(file_.parent_path(), true);
        // SQLite gives its journal files the rights of the database file.
        const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
        }
    } catch (const std::exception& error) {
        print_storage_line(filled(
            QCoreApplication::translate("Storage", "Fehler beim Öffnen des Analyse-Cache: %1"),
            error.what()));
        // Returning with db_ empty turns every later find into a miss and every store into a
        // no-op.
        return;
    }
    // At most two attempts. A damaged file is set aside on attempt 0, and attempt 1 opens a fresh
    // file whose version 0 leads to _create_schema. If attempt 1 also ends in a set-aside, the
    // loop exits with db_ already reset by _set_aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            db_ = std::make_unique<SqliteDatabase>(file_, kBusyTimeoutMs);
            const std::int64_t version = db_->query_number("PRAGMA user_version");
            // A file from a newer schema is set aside instead of being read with this schema.
            if (version > kSchemaVersion) {
                _set_aside(filled(QCoreApplication::translate(
                    "Storage", "von einer neueren Version von Tarnwick geschrieben")));
                continue;
            }
            if (!_sound()) {
                _set_aside(filled(QCoreApplication::translate("Storage", "beschädigt")));
                continue;
            }
            // WAL and the synchronous level are set only on a file that passed both checks.
            db_->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
            // Version 0 (a new file) or 1 creates the tables; IF NOT EXISTS leaves the analyses
            // table of a version-1 file as it is.
            if (version < kSchemaVersion) {
                _create_schema();
            }
            return;
        } catch (const SqliteError& error) {
            // Only an SQLite error that marks the file damaged, on the first attempt, leads to
            // setting it aside and retrying; anything else gives up with no database.
            if (!error.damaged() || attempt == 1) {
                db_.reset();
                print_storage_line(
                    filled(QCoreApplication::translate("Storage",
                                                       "Fehler beim Öffnen des Analyse-Cache: %1"),
                           error.what()));
                return;
            }
            _set_aside(filled(QCoreApplication::translate("Storage", "beschädigt")));
        } catch (const std::exception& error) {
            db_.reset();
            print_storage_line(filled(
                QCoreApplication::translate("Storage", "Fehler beim Öffnen des Analyse-Cache: %1"),
                error.what()));
            return;
        }
    }
}

bool AnalysisCache::_sound() {
    SqliteStatement check = db_->prepare("PRAGMA quick_check(1)");
    // quick_check(1) stops at the first problem; only a first row reading "ok" counts as sound.
    return check.step() && check.text(0) == "ok";
}

void AnalysisCache::_create_schema() {
    // The tables and user_version are written in one transaction, so a half-built schema is never
    // marked current.
    SqliteTransaction transaction(*db_);
    db_->exec(
        "CREATE TABLE IF NOT EXISTS analyses ("
        " base_url TEXT NOT NULL, flow_id TEXT NOT NULL, version TEXT NOT NULL,"
        " created_at TEXT NOT NULL, modified_at TEXT NOT NULL, result TEXT NOT NULL,"
        " PRIMARY KEY (base_url, flow_id, version, created_at, modified_at)) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS script_collections ("
        " base_url TEXT NOT NULL, flow_id TEXT NOT NULL, version TEXT NOT NULL,"
        " created_at TEXT NOT NULL, modified_at TEXT NOT NULL, result TEXT NOT NULL,"
        " PRIMARY KEY (base_url, flow_id, version, created_at, modified_at)) WITHOUT ROWID;"
        "PRAGMA user_version = " +
        std::to_string(kSchemaVersion));
    transaction.commit();
}

void AnalysisCache::_set_aside(const std::string& reason) {
    db_.reset();
    const std::filesystem::path kept = keep_file_aside(file_);
    // The old -wal and -shm files are removed as well, so the fresh database does not pick up the
    // journal of the file set aside.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        remove_file(file_.string() + suffix);
    }
    notice_ = filled(QCoreApplication::translate(
                         "Storage",
                         "Der Analyse-Cache %1 war %2 und wurde als %3 beiseitegelegt; er wird neu "
                         "aufgebaut."),
                     file_.string(), reason, kept.string());
    print_storage_line(*notice_);
}

std::optional<std::string> AnalysisCache::find(const AnalysisKey& key) {
    return _find("analyses", key, find_query_);
}

std::optional<std::string> AnalysisCache::find_collection(const AnalysisKey& key) {
    return _find("script_collections", key, find_collection_query_);
}

void AnalysisCache::store(const AnalysisKey& key, const std::string& document) {
    _store("analyses", key, document);
}

void AnalysisCache::store_collection(const AnalysisKey& key, const std::string& document) {
    _store("script_collections", key, document);
}

std::optional<std::string> AnalysisCache::_find(const char* table, const AnalysisKey& key,
                                                std::unique_ptr<SqliteStatement>& find_query) {
    // The lock guards both db_ and the shared prepared statement, which threads could not use at
    // the same time.
    std::lock_guard lock(mutex_);
    if (!db_) {
        return std::nullopt;
    }
    try {
        if (!find_query) {
            find_query = std::make_unique<SqliteStatement>(
                db_->prepare(std::string("SELECT result FROM ") + table +
                             " WHERE base_url = ?1 AND flow_id = ?2 AND version = ?3"
                             " AND created_at = ?4 AND modified_at = ?5"));
        }
        SqliteStatement& query = *find_query;
        // Reset at once after use, so that no read transaction stays open between lookups.
        const std::unique_ptr<SqliteStatement, void (*)(SqliteStatement*)> done(
            &query, [](SqliteStatement* statement) { statement->reset(); });
        query.bind(1, key.base_url)
            .bind(2, key.flow_id)
            .bind(3, key.version)
            .bind(4, key.created_at)
            .bind(5, key.modified_at);
        if (!query.step()) {
            return std::nullopt;
        }
        return query.text(0);
    } catch (const std::exception& error) {
        print_storage_line(filled(
            QCoreApplication::translate("Storage", "Fehler beim Laden des Analyse-Cache: %1"),
            error.what()));
        return std::nullopt;
    }
}

void AnalysisCache::_store(const char* table, const AnalysisKey& key, const std::string& document) {
    std::lock_guard lock(mutex_);
    if (!db_) {
        return;
    }
    try {
        // Delete and insert run in one transaction, so the flow's other versions go away together
        // with the new row being written. Storing version 1.0.2 of a flow removes its 1.0.1 row
        // for the same base URL.
        SqliteTransaction transaction(*db_);
        db_->prepare(std::string("DELETE FROM ") + table + " WHERE base_url = ?1 AND flow_id = ?2")
            .bind(1, key.base_url)
            .bind(2, key.flow_id)
            .step();
        db_->prepare(std::string("INSERT OR REPLACE INTO ") + table +
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
            .bind(1, key.base_url)
            .bind(2, key.flow_id)
            .bind(3, key.version)
            .bind(4, key.created_at)
            .bind(5, key.modified_at)
            .bind(6, document)
            .step();
        transaction.commit();
    } catch (const std::exception& error) {
        print_storage_line(filled(
            QCoreApplication::translate("Storage", "Fehler beim Speichern des Analyse-Cache: %1"),
            error.what()));
    }
}

namespace {

// The memory over one of the cache's tables, for one tenant.
AnalysisMemory memory_over(std::shared_ptr<AnalysisCache> cache, std::string base_url,
                           std::optional<std::string> (AnalysisCache::*find)(const AnalysisKey&),
                           void (AnalysisCache::*store)(const AnalysisKey&, const std::string&)) {
    // The first callback recalls and the second stores. Both hold the shared_ptr, so the cache
    // lives as long as the memory, and both skip the cache when AnalysisKey::of gives none.
    return {
        [cache, base_url,
         find](const IntegrationDesigntimeArtifact& artifact) -> std::optional<std::string> {
            const auto key = AnalysisKey::of(base_url, artifact);
            return key ? ((*cache).*find)(*key) : std::nullopt;
        },
        [cache, base_url, store](const IntegrationDesigntimeArtifact& artifact,
                                 const std::string& document) {
            if (const auto key = AnalysisKey::of(base_url, artifact)) {
                ((*cache).*store)(*key, document);
            }
        },
    };
}

}  // namespace

AnalysisMemory AnalysisCache::memory_of(std::shared_ptr<AnalysisCache> cache,
                                        std::string base_url) {
    return memory_over(std::move(cache), std::move(base_url), &AnalysisCache::find,
                       &AnalysisCache::store);
}

AnalysisMemory AnalysisCache::collection_memory_of(std::shared_ptr<AnalysisCache> cache,
                                                   std::string base_url) {
    return memory_over(std::move(cache), std::move(base_url), &AnalysisCache::find_collection,
                       &AnalysisCache::store_collection);
}

std::filesystem::path system_directory(const std::filesystem::path& settings_directory,
                                       const std::string& system_name) {
    std::u32string safe;
    // Works on code points, so letters outside ASCII are kept. "Prod EU/1" becomes "Prod_EU_1",
    // and two names that differ only in replaced characters share a folder.
    for (const char32_t code_point : QString::fromStdString(system_name).toStdU32String()) {
        safe.push_back(QChar::isLetterOrNumber(code_point) ? code_point : U'_');
    }
    return settings_directory / "systems" / QString::fromStdU32String(safe).toStdString();
}

}  // namespace tarnwick
