#include "db/Database.h"

#include "db/MemoryFileSystem.h"

#include <sqlite3.h>

namespace Qvist::Db {

DatabaseException::DatabaseException(const std::string& message, Database& db)
    : Exception("DatabaseException", message + db.errorMessage()) {}

namespace {

// Opens `path` as `Database::open` does; the handle may be set also when the open failed.
int openConnection(const std::string& path, sqlite3** db, bool ownLock = true) {
    const int lock = ownLock ? 0 : SQLITE_OPEN_NOMUTEX;
    if (path.compare(0, 3, "qv:") == 0)
        return sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | lock,
                               MemoryFileSystem::name);
    // URI names are switched on for the connection too, so that "file:" names of ATTACH work
    // even when SQLite was in use before the process-wide switch could take effect.
    return sqlite3_open_v2(path.c_str(), db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | lock, nullptr);
}

// Text of a result code for a handle SQLite could not even allocate.
std::string messageOf(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(SQLITE_NOMEM);
}

} // namespace

Database::Database() {
    MemoryFileSystem::registerOnce();
}

Database::Database(std::string path) {
    MemoryFileSystem::registerOnce();
    open(path);
}

Database::~Database() {
    close();
}

void Database::close() {
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string Database::errorMessage() const {
    std::string message = messageOf(db_);
    // SQLite says only that a package's database could not be opened; the archive says why.
    const std::string why = MemoryFileSystem::takeLoadFailure();
    if (db_ && sqlite3_errcode(db_) == SQLITE_CANTOPEN && !why.empty())
        message += " (" + why + ")";
    return message;
}

void Database::open(std::string path, bool ownLock) {
    close();
    if (openConnection(path, &db_, ownLock) != SQLITE_OK) {
        const std::string message = "Failed to open database: " + errorMessage();
        close();
        throw DatabaseException(message);
    }
}

void Database::executeScript(std::string script) {
    if (!db_)
        throw DatabaseException("Database is not open");
    // The state engine's set-up script turns the journal off with a pragma that answers with
    // a row; a script that mentions "PRAGMA" may therefore return rows.
    const bool rowsAllowed = script.find("PRAGMA") != std::string::npos;
    const char* at = script.c_str();
    while (*at) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db_, at, -1, &stmt, &tail) != SQLITE_OK)
            throw DatabaseException("SQLite Error: ", *this);
        if (!stmt)
            break;
        const int rc = sqlite3_step(stmt);
        // The message is taken before the statement is finalised, which may reset it.
        std::string error;
        if (rc != SQLITE_DONE && rc != SQLITE_ROW && rc != SQLITE_MISUSE && rc != SQLITE_CORRUPT)
            error = "SQLite Error: " + errorMessage();
        sqlite3_finalize(stmt);
        if (rc == SQLITE_ROW && !rowsAllowed)
            throw DatabaseException("Bad query: executeScript cannot return rows");
        if (rc == SQLITE_MISUSE)
            throw DatabaseException("SQLite Misuse Error");
        if (rc == SQLITE_CORRUPT)
            throw DatabaseCorrupted("Database is corrupted");
        if (!error.empty())
            throw DatabaseException(error);
        at = tail;
    }
}

bool Database::saveDb(const std::string& path) {
    if (!db_)
        return false;
    sqlite3* target = nullptr;
    bool saved = false;
    if (openConnection(path, &target) == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main")) {
            const int step = sqlite3_backup_step(backup, -1);
            saved = sqlite3_backup_finish(backup) == SQLITE_OK && step == SQLITE_DONE;
        }
    }
    if (target)
        sqlite3_close(target);
    return saved;
}

void Database::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

} // namespace Qvist::Db
