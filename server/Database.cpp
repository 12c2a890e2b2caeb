/*
 * Wraps one SQLite connection so that failures in opening, preparing, binding text or integers,
 * and stepping surface as exceptions. A Database opens the file and creates absent tables;
 * Statements compile against its handle, and a Transaction brackets a group of them. Statements
 * and Transactions borrow the connection, so they must be gone before the Database closes, since
 * sqlite3_close refuses while a statement is unfinalized.
 */
#include "server/Database.h"

#include <sqlite3.h>
#include <stdexcept>

namespace tessarion::server {
namespace {

// IF NOT EXISTS leaves a table that is already there as it is, so a column added here does not
// reach an existing file. The weekly_marks index follows the sort order of the weekly boards.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS members (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    secret_hash   TEXT NOT NULL UNIQUE,
    nickname      TEXT NOT NULL,
    nation        TEXT NOT NULL DEFAULT '',
    gem           INTEGER NOT NULL DEFAULT 0,
    gold          INTEGER NOT NULL DEFAULT 0,
    level_easy    INTEGER NOT NULL DEFAULT 0,
    level_normal  INTEGER NOT NULL DEFAULT 0,
    level_hard    INTEGER NOT NULL DEFAULT 0,
    level_quest   INTEGER NOT NULL DEFAULT 0,
    sign_ins      INTEGER NOT NULL DEFAULT 0,
    login_days    INTEGER NOT NULL DEFAULT 0,
    last_login_day INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS weekly_marks (
    member_id   INTEGER NOT NULL REFERENCES members(id),
    week        INTEGER NOT NULL,
    kind        TEXT NOT NULL,
    value       INTEGER NOT NULL,
    reached_at  INTEGER NOT NULL,
    PRIMARY KEY (member_id, week, kind)
);
CREATE INDEX IF NOT EXISTS weekly_marks_by_value ON weekly_marks (week, kind, value DESC, reached_at, member_id);
CREATE TABLE IF NOT EXISTS purchases (
    order_id    TEXT PRIMARY KEY,
    member_id   INTEGER NOT NULL REFERENCES members(id),
    product_id  TEXT NOT NULL,
    reply       TEXT NOT NULL,
    bought_at   INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS owed_grants (
    member_id   INTEGER PRIMARY KEY REFERENCES members(id),
    base_gem    INTEGER NOT NULL,
    base_gold   INTEGER NOT NULL,
    gem         INTEGER NOT NULL,
    gold        INTEGER NOT NULL,
    first_login INTEGER NOT NULL
);
)sql";

} // namespace

Database::Database(const std::string& path)
{
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails; the message is read from it
        // before it is closed.
        std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open the database " + path + ": " + message);
    }
    // Waits up to about two seconds for a lock held by another connection before giving up.
    sqlite3_busy_timeout(m_db, 2000);
    try {
        // Write-ahead logging keeps every committed command across a killed process.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        // SQLite keeps this setting per connection, so it is set at each opening.
        exec("PRAGMA foreign_keys=ON");
        exec(kSchema);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the handle is closed here.
        sqlite3_close(m_db);
        throw;
    }
}

Database::~Database()
{
    sqlite3_close(m_db);
}

void Database::exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before the free, because SQLite owns the buffer.
        std::string message = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw std::runtime_error("database: " + message);
    }
}

std::int64_t Database::lastInsertId() const
{
    // The connection remembers one id, so read it before another insert. For members it equals the
    // id column, an INTEGER PRIMARY KEY.
    return sqlite3_last_insert_rowid(m_db);
}

Statement::Statement(Database& db, const char* sql) : m_db(db.handle())
{
    if (sqlite3_prepare_v2(m_db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(m_db));
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement& Statement::bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(m_db));
    return *this;
}

Statement& Statement::bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may go away before
    // step().
    if (sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(m_db));
    return *this;
}

Statement& Statement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(m_db));
}

void Statement::run()
{
    while (step()) {
    }
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

std::string Statement::text(int column) const
{
    // Columns count from 0, unlike bind positions. The text is fetched before its byte length, as
    // fetching may convert the value; NULL reads as an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

Transaction::Transaction(Database& db) : m_db(db)
{
    // Takes the write lock at once, so a command that reads first cannot lose the lock when it
    // comes to write. Transactions do not nest.
    m_db.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    // Calls SQLite directly because exec() throws, and a throw from a destructor ends the program.
    if (!m_done)
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    m_db.exec("COMMIT");
    // Set after COMMIT succeeds, so a failed commit is still rolled back.
    m_done = true;
}

} // namespace tessarion::server
