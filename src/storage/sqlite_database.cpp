/*
 * Thin RAII wrappers over the SQLite C API. SqliteDatabase owns the connection, and
 * SqliteStatement owns one prepared statement and keeps a reference to its database. Every failing
 * call goes through SqliteDatabase::fail, which throws SqliteError with the primary result code
 * and SQLite's message. A statement must not outlive the database it came from.
 */
#include "storage/sqlite_database.h"

namespace tarnwick {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, int busy_timeout_ms) {
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's own locking of the connection, which is why the connection must be
    // used by one thread at a time. NOFOLLOW refuses a path that is a symbolic link.
    const int code = sqlite3_open_v2(
        file.c_str(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
        nullptr);
    // Taken over even on failure: SQLite usually hands back a handle that must be closed, and fail
    // reads its message from it.
    db_.reset(db);
    if (code != SQLITE_OK) {
        fail(code);
    }
    // Turns extended codes off so that results carry primary codes.
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, busy_timeout_ms);
}

void SqliteDatabase::fail(int code) const {
    const char* text = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    // The low byte is the primary code, so damaged() can compare it with SQLITE_CORRUPT and
    // SQLITE_NOTADB.
    throw SqliteError(code & 0xff, text);
}

void SqliteDatabase::exec(const std::string& sql) {
    const int code = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        fail(code);
    }
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()),
                                        &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        fail(code);
    }
    return SqliteStatement(*this, statement);
}

std::int64_t SqliteDatabase::query_number(std::string_view sql) {
    SqliteStatement statement = prepare(sql);
    // A query with no rows gives 0.
    return statement.step() ? statement.number(0) : 0;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end before the statement runs.
    const int code = sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK) {
        db_.fail(code);
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t number) {
    const int code = sqlite3_bind_int64(stmt_.get(), index, number);
    if (code != SQLITE_OK) {
        db_.fail(code);
    }
    return *this;
}

bool SqliteStatement::step() {
    const int code = sqlite3_step(stmt_.get());
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    db_.fail(code);
}

void SqliteStatement::reset() {
    // Reset alone keeps the old values bound; clearing them makes a missed bind read as NULL.
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
}

std::string SqliteStatement::text(int column) const {
    const auto* bytes = sqlite3_column_text(stmt_.get(), column);
    const int length = sqlite3_column_bytes(stmt_.get(), column);
    // A NULL column gives no pointer and so an empty string. The length is read after the text, as
    // SQLite requires.
    return bytes
               ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length))
               : std::string();
}

std::int64_t SqliteStatement::number(int column) const {
    return sqlite3_column_int64(stmt_.get(), column);
}

}  // namespace tarnwick
