// A prepared SQL statement that binds parameters and reads result columns in stream style.
// A statement is prepared once and reused: preparing it again only resets it.
#pragma once
#include "core/NonCopyable.h"

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace Qvist::Db {

class Database;

class Statement : public NonCopyable {
public:
    explicit Statement(Database& db);
    Statement(Database& db, const std::string& sql);
    ~Statement();

    void prepare(const std::string& sql);
    // Runs a statement that returns no rows.
    void execute();
    // Steps to the next row; false when done.
    bool next();
    // Steps only when nothing has been stepped since the last prepare or reset.
    bool hasNext();
    Statement& operator++();
    void reset();

    // Each binds the next parameter; a stepped statement is reset first.
    Statement& operator<<(int value);
    Statement& operator<<(unsigned int value);
    Statement& operator<<(const std::string& value);

    // Each reads the column at the cursor and advances it.
    Statement& operator>>(int& value);
    Statement& operator>>(unsigned int& value);
    Statement& operator>>(int64_t& value);
    Statement& operator>>(std::string& value);
    Statement& operator>>(std::vector<unsigned char>& value);

private:
    void step();
    void resetIfStepped();
    int64_t integerColumn();

    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
    int32_t cursor_ = 0;
    int32_t lastResult_;
};

} // namespace Qvist::Db
