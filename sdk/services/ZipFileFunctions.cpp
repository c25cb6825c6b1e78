#include "services/ZipFileFunctions.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace Qvist::Services {

namespace {

struct DiskStream {
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool writing = false;
    bool failed = false;
};

LPCWSTR widePath(const void* filename) {
    return static_cast<LPCWSTR>(filename);
}

HANDLE openHandle(const void* filename, int mode) {
    DWORD access = GENERIC_READ;
    DWORD share = FILE_SHARE_READ;
    DWORD disposition = OPEN_EXISTING;
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) {
        access |= GENERIC_WRITE;
        share = 0;
    }
    if (mode & ZLIB_FILEFUNC_MODE_CREATE)
        disposition = CREATE_ALWAYS;
    return CreateFileW(widePath(filename), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

voidpf openDisk(voidpf, const void* filename, int mode) {
    if (!filename)
        return nullptr;
    HANDLE h = openHandle(filename, mode);
    if (h == INVALID_HANDLE_VALUE)
        return nullptr;
    auto s = std::make_unique<DiskStream>();
    s->handle = h;
    s->writing = (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ;
    return s.release(); // owned by minizip until closeDisk
}

uLong readDisk(voidpf, voidpf stream, void* buf, uLong size) {
    DiskStream* s = static_cast<DiskStream*>(stream);
    DWORD done = 0;
    if (!ReadFile(s->handle, buf, static_cast<DWORD>(size), &done, nullptr))
        s->failed = true;
    return done;
}

// A failed write (a full disk) is remembered and reported when the file is closed, never to the
// writer at once: minizip's paths for a failed write leave an entry's records allocated, so it
// writes to its end and the file, reported broken, is thrown away.
uLong writeDisk(voidpf, voidpf stream, const void* buf, uLong size) {
    DiskStream* s = static_cast<DiskStream*>(stream);
    DWORD done = 0;
    if (s->failed || !WriteFile(s->handle, buf, static_cast<DWORD>(size), &done, nullptr) || done != size)
        s->failed = true;
    return size;
}

ZPOS64_T tellDisk(voidpf, voidpf stream) {
    DiskStream* s = static_cast<DiskStream*>(stream);
    LARGE_INTEGER zero{}, now{};
    if (!SetFilePointerEx(s->handle, zero, &now, FILE_CURRENT))
        return static_cast<ZPOS64_T>(-1);
    return static_cast<ZPOS64_T>(now.QuadPart);
}

long seekDisk(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    DiskStream* s = static_cast<DiskStream*>(stream);
    DWORD method = origin == ZLIB_FILEFUNC_SEEK_CUR   ? FILE_CURRENT
                   : origin == ZLIB_FILEFUNC_SEEK_END ? FILE_END
                                                      : FILE_BEGIN;
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(s->handle, distance, nullptr, method) ? 0 : -1;
}

int closeDisk(voidpf, voidpf stream) {
    std::unique_ptr<DiskStream> s(static_cast<DiskStream*>(stream));
    bool ok = CloseHandle(s->handle) && !s->failed;
    return ok ? 0 : -1;
}

// A failed read is reported at once; a failed write only by close.
int errorDisk(voidpf, voidpf stream) {
    const DiskStream* s = static_cast<DiskStream*>(stream);
    return s->failed && !s->writing ? 1 : 0;
}

// Reads a whole file; false when it cannot be opened or read, or is empty.
bool readWhole(const void* filename, std::vector<unsigned char>& bytes) {
    HANDLE h = openHandle(filename, ZLIB_FILEFUNC_MODE_READ);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool ok = false;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(h, &size) && size.QuadPart > 0) {
        try {
            bytes.resize(static_cast<size_t>(size.QuadPart));
            size_t at = 0;
            while (at < bytes.size()) {
                DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - at, 1u << 30));
                DWORD done = 0;
                if (!ReadFile(h, bytes.data() + at, want, &done, nullptr) || done == 0)
                    break;
                at += done;
            }
            ok = at == bytes.size();
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    CloseHandle(h);
    if (!ok)
        std::vector<unsigned char>().swap(bytes);
    return ok;
}

} // namespace

zlib_filefunc64_def ZipFileFunctions::memory() {
    zlib_filefunc64_def f{};
    f.zopen64_file = &ZipFileFunctions::openMemory;
    f.zread_file = &ZipFileFunctions::readMemory;
    f.zwrite_file = &ZipFileFunctions::writeMemory;
    f.ztell64_file = &ZipFileFunctions::tellMemory;
    f.zseek64_file = &ZipFileFunctions::seekMemory;
    f.zclose_file = &ZipFileFunctions::closeMemory;
    f.zerror_file = &ZipFileFunctions::errorMemory;
    f.opaque = this;
    return f;
}

zlib_filefunc64_def ZipFileFunctions::disk() {
    zlib_filefunc64_def f{};
    f.zopen64_file = &openDisk;
    f.zread_file = &readDisk;
    f.zwrite_file = &writeDisk;
    f.ztell64_file = &tellDisk;
    f.zseek64_file = &seekDisk;
    f.zclose_file = &closeDisk;
    f.zerror_file = &errorDisk;
    f.opaque = nullptr;
    return f;
}

const unsigned char* ZipFileFunctions::bytesAt(uint64_t offset, uint64_t n) const {
    if (offset > bytes_.size() || n > bytes_.size() - offset || bytes_.empty())
        return nullptr;
    return bytes_.data() + offset;
}

voidpf ZipFileFunctions::openMemory(voidpf opaque, const void* filename, int mode) {
    ZipFileFunctions* self = static_cast<ZipFileFunctions*>(opaque);
    if (!filename || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    self->position_ = 0;
    if (!readWhole(filename, self->bytes_))
        return nullptr;
    return self;
}

uLong ZipFileFunctions::readMemory(voidpf, voidpf stream, void* buf, uLong size) {
    ZipFileFunctions* self = static_cast<ZipFileFunctions*>(stream);
    // The zip's directory is read a byte at a time: those reads take the short way.
    if (size == 1 && self->position_ < self->bytes_.size()) {
        *static_cast<unsigned char*>(buf) = self->bytes_[self->position_++];
        return 1;
    }
    uint64_t left = self->bytes_.size() - std::min<uint64_t>(self->position_, self->bytes_.size());
    size_t n = static_cast<size_t>(std::min<uint64_t>(left, size));
    if (n > 0)
        std::memcpy(buf, self->bytes_.data() + self->position_, n);
    self->position_ += n;
    return static_cast<uLong>(n);
}

uLong ZipFileFunctions::writeMemory(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZipFileFunctions::tellMemory(voidpf, voidpf stream) {
    return static_cast<ZipFileFunctions*>(stream)->position_;
}

long ZipFileFunctions::seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    ZipFileFunctions* self = static_cast<ZipFileFunctions*>(stream);
    uint64_t base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? self->position_
                    : origin == ZLIB_FILEFUNC_SEEK_END ? self->bytes_.size()
                                                       : 0;
    uint64_t to = base + offset;
    if (to < base || to > self->bytes_.size())
        return -1;
    self->position_ = to;
    return 0;
}

int ZipFileFunctions::closeMemory(voidpf, voidpf stream) {
    ZipFileFunctions* self = static_cast<ZipFileFunctions*>(stream);
    std::vector<unsigned char>().swap(self->bytes_);
    self->position_ = 0;
    return 0;
}

int ZipFileFunctions::errorMemory(voidpf, voidpf) {
    return 0;
}

} // namespace Qvist::Services
