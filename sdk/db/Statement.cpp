#include "db/Statement.h"

#include "db/Database.h"

#include <sqlite3.h>

#include <cstring>

namespace Qvist::Db {

Statement::Statement(Database& db) : db_(db), lastResult_(SQLITE_MISUSE) {}

Statement::Statement(Database& db, const std::string& sql) : db_(db), lastResult_(SQLITE_MISUSE) {
    prepare(sql);
}

Statement::~Statement() {
    if (stmt_)
        sqlite3_finalize(stmt_);
}

void Statement::prepare(const std::string& sql) {
    if (!db_.handle())
        throw DatabaseException("Database is not open");
    if (stmt_) {
        reset();
        return;
    }
    lastResult_ =
        sqlite3_prepare_v2(db_.handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (lastResult_ != SQLITE_OK)
        throw DatabaseException("SQLite Error: ", db_);
}

void Statement::step() {
    lastResult_ = sqlite3_step(stmt_);
    cursor_ = 0;
}

void Statement::execute() {
    if (!stmt_)
        throw DatabaseException("Statement has not been prepared");
    step();
    if (lastResult_ == SQLITE_DONE) {
        reset();
        return;
    }
    if (lastResult_ == SQLITE_ROW)
        throw DatabaseException("Bad query: execute cannot return rows");
    throw DatabaseException("SQLite Error: ", db_);
}

bool Statement::next() {
    step();
    if (lastResult_ == SQLITE_ROW)
        return true;
    if (lastResult_ == SQLITE_DONE)
        return false;
    throw DatabaseException("SQLite Error: ", db_);
}

bool Statement::hasNext() {
    if (lastResult_ == SQLITE_OK)
        next();
    return lastResult_ == SQLITE_ROW;
}

Statement& Statement::operator++() {
    next();
    return *this;
}

void Statement::reset() {
    cursor_ = 0;
    lastResult_ = SQLITE_OK;
    sqlite3_reset(stmt_);
}

void Statement::resetIfStepped() {
    if (lastResult_ != SQLITE_OK)
        reset();
}

Statement& Statement::operator<<(int value) {
    resetIfStepped();
    sqlite3_bind_int64(stmt_, ++cursor_, static_cast<sqlite3_int64>(value));
    return *this;
}

Statement& Statement::operator<<(unsigned int value) {
    resetIfStepped();
    sqlite3_bind_int64(stmt_, ++cursor_, static_cast<sqlite3_int64>(value));
    return *this;
}

Statement& Statement::operator<<(const std::string& value) {
    resetIfStepped();
    sqlite3_bind_text(stmt_, ++cursor_, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

int64_t Statement::integerColumn() {
    return sqlite3_column_int64(stmt_, cursor_++);
}

Statement& Statement::operator>>(int& value) {
    value = static_cast<int>(static_cast<uint32_t>(integerColumn()));
    return *this;
}

Statement& Statement::operator>>(unsigned int& value) {
    value = static_cast<uint32_t>(integerColumn());
    return *this;
}

Statement& Statement::operator>>(int64_t& value) {
    value = integerColumn();
    return *this;
}

Statement& Statement::operator>>(std::string& value) {
    const unsigned char* text = sqlite3_column_text(stmt_, cursor_);
    const int length = sqlite3_column_bytes(stmt_, cursor_);
    ++cursor_;
    if (text)
        value.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
    else
        value.clear();
    return *this;
}

Statement& Statement::operator>>(std::vector<unsigned char>& value) {
    const void* blob = sqlite3_column_blob(stmt_, cursor_);
    const int length = sqlite3_column_bytes(stmt_, cursor_);
    ++cursor_;
    value.assign(length, 0);
    if (blob && length > 0)
        std::memcpy(value.data(), blob, static_cast<size_t>(length));
    return *this;
}

} // namespace Qvist::Db
