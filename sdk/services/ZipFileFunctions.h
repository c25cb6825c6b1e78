// The file functions minizip reads and writes zip files through: over a copy of the whole file
// in memory, or over a file handle. The file name passed to minizip's open calls is the wide
// path (a null-terminated wchar_t string).
#pragma once
#include <minizip/ioapi.h>

#include <cstdint>
#include <vector>

namespace Qvist::Services {

class ZipFileFunctions {
public:
    // Functions that read the whole file into memory when minizip opens it and serve reads,
    // position queries and seeks from there; opening fails for an empty or unreadable file.
    // This object must outlive the minizip handle.
    zlib_filefunc64_def memory();
    // Functions over a file handle: mode read opens an existing file for reading, mode
    // existing for reading and writing, mode create creates or truncates it.
    static zlib_filefunc64_def disk();
    // The n bytes from `offset` of the file open over memory; null when no file is open over
    // memory or they reach beyond its end.
    const unsigned char* bytesAt(uint64_t offset, uint64_t n) const;

private:
    static voidpf openMemory(voidpf opaque, const void* filename, int mode);
    static uLong readMemory(voidpf opaque, voidpf stream, void* buf, uLong size);
    static uLong writeMemory(voidpf opaque, voidpf stream, const void* buf, uLong size);
    static ZPOS64_T tellMemory(voidpf opaque, voidpf stream);
    static long seekMemory(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin);
    static int closeMemory(voidpf opaque, voidpf stream);
    static int errorMemory(voidpf opaque, voidpf stream);

    std::vector<unsigned char> bytes_;
    uint64_t position_ = 0;
};

} // namespace Qvist::Services
