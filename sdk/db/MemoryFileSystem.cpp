#include "db/MemoryFileSystem.h"

#include "core/TextConv.h"
#include "core/WinCrt.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>

namespace Qvist::Db::MemoryFileSystem {

namespace {

// What SQLite allocates per open file of this file system.
struct MemoryFile {
    sqlite3_file base; // the method table
    uint64_t size;
    unsigned char* data; // C heap; owned, freed by memClose
};

MemoryFile* asMemory(sqlite3_file* file) {
    return reinterpret_cast<MemoryFile*>(file);
}

constexpr int scratchSize = 2048;
constexpr int journalFlags =
    SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_SUBJOURNAL | SQLITE_OPEN_SUPER_JOURNAL;

// Grows the buffer to `size` bytes; the new bytes are zero.
int grow(MemoryFile* f, uint64_t size) {
    if (size > SIZE_MAX)
        return SQLITE_NOMEM;
    auto* bigger = static_cast<unsigned char*>(std::realloc(f->data, static_cast<size_t>(size)));
    if (!bigger)
        return SQLITE_NOMEM;
    std::memset(bigger + f->size, 0, static_cast<size_t>(size - f->size));
    f->data = bigger;
    f->size = size;
    return SQLITE_OK;
}

int memClose(sqlite3_file* file) {
    MemoryFile* f = asMemory(file);
    std::free(f->data);
    f->data = nullptr;
    return SQLITE_OK;
}

int memRead(sqlite3_file* file, void* out, int count, sqlite3_int64 offset) {
    MemoryFile* f = asMemory(file);
    auto* target = static_cast<unsigned char*>(out);
    const auto wanted = static_cast<uint64_t>(count);
    const auto at = static_cast<uint64_t>(offset);
    if (!f->data || offset < 0 || at >= f->size) {
        std::memset(target, 0, wanted);
        return SQLITE_IOERR_SHORT_READ;
    }
    const uint64_t available = f->size - at;
    if (wanted <= available) {
        std::memcpy(target, f->data + at, wanted);
        return SQLITE_OK;
    }
    std::memcpy(target, f->data + at, available);
    std::memset(target + available, 0, wanted - available);
    return SQLITE_IOERR_SHORT_READ;
}

int memWrite(sqlite3_file* file, const void* in, int count, sqlite3_int64 offset) {
    MemoryFile* f = asMemory(file);
    if (offset < 0)
        return SQLITE_IOERR_WRITE;
    const uint64_t end = static_cast<uint64_t>(offset) + static_cast<uint64_t>(count);
    if (end > f->size) {
        if (const int rc = grow(f, end); rc != SQLITE_OK)
            return rc;
    }
    std::memcpy(f->data + offset, in, static_cast<size_t>(count));
    return SQLITE_OK;
}

int memTruncate(sqlite3_file* file, sqlite3_int64 size) {
    MemoryFile* f = asMemory(file);
    if (!f->data)
        return SQLITE_IOERR_WRITE;
    // The file never shrinks.
    if (size < 0 || static_cast<uint64_t>(size) <= f->size)
        return SQLITE_OK;
    return grow(f, static_cast<uint64_t>(size));
}

int memSync(sqlite3_file*, int) {
    return SQLITE_OK;
}

int memFileSize(sqlite3_file* file, sqlite3_int64* size) {
    *size = static_cast<sqlite3_int64>(asMemory(file)->size);
    return SQLITE_OK;
}

int memLock(sqlite3_file*, int) {
    return SQLITE_OK;
}
int memCheckReservedLock(sqlite3_file*, int* reserved) {
    *reserved = 0;
    return SQLITE_OK;
}
int memFileControl(sqlite3_file*, int, void*) {
    return SQLITE_OK;
}
int memSectorSize(sqlite3_file*) {
    return 0;
}
int memDeviceCharacteristics(sqlite3_file*) {
    return 0;
}

const sqlite3_io_methods memoryMethods = {
    1, // version
    memClose,
    memRead,
    memWrite,
    memTruncate,
    memSync,
    memFileSize,
    memLock,
    memLock, // unlock
    memCheckReservedLock,
    memFileControl,
    memSectorSize,
    memDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int vfsOpen(sqlite3_vfs*, const char* fileName, sqlite3_file* file, int flags, int* outFlags) {
    MemoryFile* f = asMemory(file);
    f->base.pMethods = &memoryMethods;
    f->size = 0;
    f->data = nullptr;
    if (!fileName || (flags & journalFlags)) {
        // Zeroed rather than left undefined, so that nothing stale is ever read back.
        f->data = static_cast<unsigned char*>(std::calloc(scratchSize, 1));
        if (!f->data)
            return SQLITE_NOMEM;
        f->size = scratchSize;
        return SQLITE_OK;
    }
    File archive;
    std::wstring entry;
    size_t size = 0;
    int rc = SQLITE_CANTOPEN;
    try {
        splitName(fileName, archive, entry);
        rc = loadEntry(archive, entry, &f->data, &size);
    } catch (...) {
        rc = SQLITE_CANTOPEN;
    }
    if (rc != SQLITE_OK) {
        std::free(f->data);
        f->data = nullptr;
        // SQLite calls no close for a failed open; the record must not point at methods.
        f->base.pMethods = nullptr;
        return rc;
    }
    f->size = size;
    if (outFlags)
        *outFlags = flags;
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs*, const char*, int) {
    return SQLITE_OK;
}

int vfsAccess(sqlite3_vfs*, const char*, int kind, int* result) {
    // No file ever exists (so no hot journal is found); every file is readable and writable.
    *result = kind != SQLITE_ACCESS_EXISTS ? 1 : 0;
    return SQLITE_OK;
}

int vfsFullPathname(sqlite3_vfs*, const char* name, int outSize, char* out) {
    const size_t length = std::strlen(name);
    // A name cut to fit would name another file.
    if (outSize <= 0 || length >= static_cast<size_t>(outSize))
        return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

void* vfsDlOpen(sqlite3_vfs*, const char*) {
    return nullptr;
}
void vfsDlError(sqlite3_vfs*, int, char*) {}
void (*vfsDlSym(sqlite3_vfs*, void*, const char*))(void) {
    return nullptr;
}
void vfsDlClose(sqlite3_vfs*, void*) {}

int vfsRandomness(sqlite3_vfs*, int count, char* out) {
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<char>(WinCrt::rand() % 255);
    return count;
}

int vfsSleep(sqlite3_vfs*, int microseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    return microseconds;
}

int vfsCurrentTime(sqlite3_vfs*, double* julianDay) {
    *julianDay = static_cast<double>(std::time(nullptr)) / 86400.0 + 2440587.5;
    return SQLITE_OK;
}

sqlite3_vfs memoryVfs = {
    1, // version
    sizeof(MemoryFile),
    256, // longest path
    nullptr,
    name,
    nullptr,
    vfsOpen,
    vfsDelete,
    vfsAccess,
    vfsFullPathname,
    vfsDlOpen,
    vfsDlError,
    vfsDlSym,
    vfsDlClose,
    vfsRandomness,
    vfsSleep,
    vfsCurrentTime,
    nullptr, // no last-error text
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

std::once_flag registered;

} // namespace

void registerOnce() {
    std::call_once(registered, [] {
        sqlite3_config(SQLITE_CONFIG_URI, 1);
        sqlite3_vfs_register(&memoryVfs, 0);
    });
}

void splitName(const std::string& fileName, File& archive, std::wstring& entry) {
    std::string path = fileName;
    if (path.compare(0, 3, "qv:") == 0)
        path.erase(0, 3);
    static const std::string vfsParameter = "?vfs=qvVFSMem";
    if (const size_t at = path.find(vfsParameter); at != std::string::npos)
        path.erase(at, vfsParameter.size());
    // The package ends at its ".zip" folder step, so an entry may lie in a folder of it.
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    size_t end = std::string::npos;
    for (const char* step : {".zip\\", ".zip/"})
        end = std::min(end, lower.find(step));
    if (end == std::string::npos) {
        const File file(path);
        archive = file.path();
        entry = file.name();
        return;
    }
    archive = File(path.substr(0, end + 4));
    std::string name = path.substr(end + 5);
    std::replace(name.begin(), name.end(), '\\', '/');
    entry = widen(name);
}

} // namespace Qvist::Db::MemoryFileSystem
