// Loading a zip entry for the in-memory file system; kept apart as the one place that reads
// archives.
#include "db/MemoryFileSystem.h"

#include <sqlite3.h>

namespace Qvist::Db::MemoryFileSystem {

int loadEntry(const std::string&, const std::string&, unsigned char**, size_t*) {
    return SQLITE_CANTOPEN;
}

} // namespace Qvist::Db::MemoryFileSystem
