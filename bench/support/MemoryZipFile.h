// A zip file in memory for minizip: the file functions it writes and reads through, over one
// string, so that a reference zips into memory as the framework's archive writer does.
#pragma once
#include <minizip/ioapi.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace QvBench {

// Backs minizip's file callbacks with one string and one position. The path given to minizip is
// the object's own address, and `open` returns it as the stream handle, so the object must stay in
// place while a zip is open, and two handles on it would share the position. The callbacks keep
// that position between 0 and the string's length.
class MemoryZipFile {
public:
    std::string bytes;

    // The functions to hand to zipOpen2_64 or unzOpen2_64, with this file as the path.
    zlib_filefunc64_def functions() {
        zlib_filefunc64_def f{};
        f.zopen64_file = &MemoryZipFile::open;
        f.zread_file = &MemoryZipFile::read;
        f.zwrite_file = &MemoryZipFile::write;
        f.ztell64_file = &MemoryZipFile::tell;
        f.zseek64_file = &MemoryZipFile::seek;
        f.zclose_file = &MemoryZipFile::close;
        f.zerror_file = &MemoryZipFile::error;
        return f;
    }

private:
    static MemoryZipFile& self(voidpf stream) { return *static_cast<MemoryZipFile*>(stream); }

    static voidpf open(voidpf, const void* path, int mode) {
        auto* file = static_cast<MemoryZipFile*>(const_cast<void*>(path));
        // Creating starts from nothing; other modes keep the bytes, so a finished zip can be
        // reopened for reading.
        if (mode & ZLIB_FILEFUNC_MODE_CREATE)
            file->bytes.clear();
        file->at_ = 0;
        return file;
    }
    static uLong read(voidpf, voidpf stream, void* buf, uLong size) {
        MemoryZipFile& f = self(stream);
        // A read at the end is cut short: with 10 bytes held and the position at 8, asking for 4
        // returns 2.
        const size_t n = std::min<size_t>(size, f.at_ < f.bytes.size() ? f.bytes.size() - f.at_ : 0);
        std::memcpy(buf, f.bytes.data() + f.at_, n);
        f.at_ += n;
        return static_cast<uLong>(n);
    }
    static uLong write(voidpf, voidpf stream, const void* buf, uLong size) {
        MemoryZipFile& f = self(stream);
        // minizip seeks back to fill in sizes and checksums in headers already written, so writes
        // must overwrite too. One that runs over the end extends the string: 4 bytes at position 8
        // of 10 replace 2 and leave 12.
        if (f.at_ == f.bytes.size())
            f.bytes.append(static_cast<const char*>(buf), size);
        else
            f.bytes.replace(f.at_, std::min<size_t>(size, f.bytes.size() - f.at_), static_cast<const char*>(buf),
                            size);
        f.at_ += size;
        return size;
    }
    static ZPOS64_T tell(voidpf, voidpf stream) { return self(stream).at_; }
    static long seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
        MemoryZipFile& f = self(stream);
        const ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0
                              : origin == ZLIB_FILEFUNC_SEEK_CUR ? f.at_
                                                                 : f.bytes.size();
        // Landing exactly on the end is allowed, since appending resumes there; going beyond fails
        // and leaves the position unchanged.
        if (base + offset > f.bytes.size())
            return -1;
        f.at_ = static_cast<size_t>(base + offset);
        return 0;
    }
    // Nothing is released, so `bytes` still holds the archive after minizip closes it.
    static int close(voidpf, voidpf) { return 0; }
    static int error(voidpf, voidpf) { return 0; }

    size_t at_ = 0;
};

} // namespace QvBench
