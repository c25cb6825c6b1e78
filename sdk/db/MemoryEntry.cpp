// Loading a zip entry, or a plain file, for the in-memory file system: the one place where it
// reads archives.
#include "db/MemoryFileSystem.h"

#include "core/BackingStore.h"
#include "core/Exception.h"
#include "services/Archive.h"

#include <sqlite3.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <mutex>
#include <utility>

namespace Qvist::Db::MemoryFileSystem {

namespace {
// Archives are not safe for concurrent use: opens on several threads take turns.
std::mutex loading;
// Why this thread's last load failed, when the archive said.
thread_local std::string failure;

// A plain file of a folder (a rules file extracted from its package), read whole; files over the
// archives' entry limit are refused.
int loadPlainFile(const File& file, unsigned char** data, size_t* size) {
    const std::wstring path = file;
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return SQLITE_CANTOPEN;
    int rc = SQLITE_CANTOPEN;
    LARGE_INTEGER length{};
    if (GetFileSizeEx(handle, &length) && length.QuadPart >= 0 &&
        static_cast<uint64_t>(length.QuadPart) <= Services::Archive::kDefaultMaxEntrySize) {
        const size_t bytes = static_cast<size_t>(length.QuadPart);
        auto* buffer = static_cast<unsigned char*>(std::malloc(bytes + 1));
        rc = buffer ? SQLITE_OK : SQLITE_NOMEM;
        size_t done = 0;
        while (rc == SQLITE_OK && done < bytes) {
            DWORD got = 0;
            const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes - done, 1u << 20));
            if (!ReadFile(handle, buffer + done, want, &got, nullptr) || got == 0)
                rc = SQLITE_CANTOPEN;
            done += got;
        }
        if (rc == SQLITE_OK) {
            *data = buffer;
            *size = bytes;
        } else {
            std::free(buffer);
        }
    }
    CloseHandle(handle);
    return rc;
}

// A name that ends in ".zip", in any case: a package, never a database of its own.
bool isPackageName(const std::wstring& name) {
    if (name.size() < 4)
        return false;
    std::wstring end = name.substr(name.size() - 4);
    for (wchar_t& c : end)
        c = static_cast<wchar_t>(std::towlower(c));
    return end == L".zip";
}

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
        if (!library && archive.isFolder() && !isPackageName(entry))
            return loadPlainFile(archive / entry, data, size);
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
