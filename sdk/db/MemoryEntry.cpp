// Loading a zip entry for the in-memory file system: the one place where it reads archives.
#include "db/MemoryFileSystem.h"

#include "core/BackingStore.h"
#include "core/Exception.h"
#include "services/Archive.h"

#include <sqlite3.h>

#include <cstdlib>
#include <mutex>
#include <utility>

namespace Qvist::Db::MemoryFileSystem {

namespace {
// Archives are not safe for concurrent use: opens on several threads take turns.
std::mutex loading;
// Why this thread's last load failed, when the archive said.
thread_local std::string failure;
} // namespace

std::string takeLoadFailure() {
    return std::exchange(failure, std::string());
}

int loadEntry(const File& archive, const std::wstring& entry, unsigned char** data, size_t* size) {
    std::lock_guard<std::mutex> guard(loading);
    failure.clear();
    try {
        // A package the process has open is served from the cache; any other zip file is
        // opened for this one read.
        SmartPtr<Services::Library> library = Services::Archive::getArchive(archive);
        if (!library) {
            if (!archive.exists())
                return SQLITE_CANTOPEN;
            library = new Services::Archive(archive);
        }
        library->load();
        if (!library->exists(entry))
            return SQLITE_CANTOPEN;
        SmartPtr<BackingStore> store;
        try {
            store = library->read(entry);
        } catch (const Exception& e) {
            failure = e.msg(); // the entry is over the size limit, or damaged
            return SQLITE_CANTOPEN;
        }
        if (!store)
            return SQLITE_CANTOPEN;
        const size_t length = store->size();
        // One byte more than asked, so that an empty entry still gets a buffer.
        auto* buffer = static_cast<unsigned char*>(std::malloc(length + 1));
        if (!buffer)
            return SQLITE_NOMEM;
        store->seekStart(0);
        if (store->read(reinterpret_cast<char*>(buffer), length) != length) {
            std::free(buffer);
            return SQLITE_CANTOPEN;
        }
        *data = buffer;
        *size = length;
        return SQLITE_OK;
    } catch (...) {
        return SQLITE_CANTOPEN;
    }
}

} // namespace Qvist::Db::MemoryFileSystem
