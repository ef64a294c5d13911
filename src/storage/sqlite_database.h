#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"

namespace tarnwick {

// A failure SQLite reported; `code` is its primary result code (SQLITE_CORRUPT, SQLITE_NOTADB,
// SQLITE_BUSY, ...).
class SqliteError : public Error {
public:
    SqliteError(int code, const std::string& message) : Error(message), code(code) {}
    // Whether the file is not a database or is damaged, rather than busy or unwritable.
    bool damaged() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }
    int code;
};

class SqliteStatement;

// One connection to a database file, closed with the object. Used by one thread at a time.
class SqliteDatabase {
public:
    // Opens (and creates) the file, waiting up to `busy_timeout_ms` for another connection's
    // lock before a statement fails. Throws SqliteError.
    SqliteDatabase(const std::filesystem::path& file, int busy_timeout_ms);

    // Runs one or more statements without results. Throws SqliteError.
    void exec(const std::string& sql);
    SqliteStatement prepare(std::string_view sql);
    // The first column of the first row of a query returning a number.
    std::int64_t query_number(std::string_view sql);

    sqlite3* handle() const { return db_.get(); }
    [[noreturn]] void fail(int code) const;

private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    std::unique_ptr<sqlite3, Closer> db_;
};

// A prepared statement; parameters are numbered from 1, columns from 0.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& db, sqlite3_stmt* statement) : db_(db), stmt_(statement) {}

    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bind(int index, std::int64_t number);
    // True while a row is ready to be read; false when the statement is done. Throws SqliteError.
    bool step();
    // Ready to run again with new parameters.
    void reset();

    std::string text(int column) const;
    std::int64_t number(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    SqliteDatabase& db_;
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

// Begins a transaction that is rolled back unless committed.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }
    ~SqliteTransaction() {
        if (!committed_) {
            sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void commit() {
        db_.exec("COMMIT");
        committed_ = true;
    }

private:
    SqliteDatabase& db_;
    bool committed_ = false;
};

}  // namespace tarnwick
