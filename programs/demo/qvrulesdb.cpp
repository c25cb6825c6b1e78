// Build-time tool: makes a rule file (an SQLite database) from SQL scripts.
// Usage: qvrulesdb OUTPUT.db SCRIPT.sql...
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

// Runs the scripts in argument order over one connection, so a later one can build on an earlier
// one's tables; the first failure ends the loop.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: qvrulesdb OUTPUT.db SCRIPT.sql...\n");
        return 2;
    }
    // sqlite3_open would open an existing file with its old tables still in it.
    std::remove(argv[1]);
    sqlite3* db = nullptr;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK) {
        std::fprintf(stderr, "qvrulesdb: cannot create %s: %s\n", argv[1], sqlite3_errmsg(db));
        // A failed open usually still yields a handle, which holds the message and must be closed.
        sqlite3_close(db);
        return 1;
    }
    int status = 0;
    for (int i = 2; i < argc && status == 0; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string sql{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        char* error = nullptr;
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "qvrulesdb: cannot read %s\n", argv[i]);
            status = 1;
        } else if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "qvrulesdb: %s: %s\n", argv[i], error ? error : "failed");
            sqlite3_free(error);
            status = 1;
        }
    }
    sqlite3_close(db);
    // Statements that ran before the failure may already be committed, so the partial database is
    // deleted.
    if (status != 0)
        std::remove(argv[1]);
    return status;
}
