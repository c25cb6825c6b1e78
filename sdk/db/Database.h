// A connection to an SQLite database. Paths that begin with "qv:" name a database stored as
// an entry of a zip archive ("qv:" + archive path + "\" + entry name); they are opened through
// the in-memory file system "qvVFSMem", which copies the entry into memory and never writes it
// back. Every other path is an ordinary SQLite file name.
#pragma once
#include "core/Exceptions.h"
#include "core/NonCopyable.h"

#include <string>

struct sqlite3;

namespace Qvist::Db {

class Database : public NonCopyable {
public:
    Database();
    explicit Database(std::string path);
    ~Database();

    // Closes a connection that is already open, then opens `path`. With `ownLock` false the
    // connection takes no lock of its own: its user lets one thread at a time call it.
    void open(std::string path, bool ownLock = true);
    // Runs every statement of a multi-statement SQL text, one by one, without a transaction.
    void executeScript(std::string script);
    // Copies the whole database into the file `path`; failures are silent. Returns whether
    // the copy was made.
    bool saveDb(const std::string& path);
    void setBusyTimeout(int milliseconds);

    // The connection handle; null while not open.
    sqlite3* handle() const { return db_; }
    // SQLite's error text for the connection.
    std::string errorMessage() const;

private:
    void close();

    sqlite3* db_ = nullptr;
};

} // namespace Qvist::Db
