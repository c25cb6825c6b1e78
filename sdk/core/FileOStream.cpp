#include "core/FileOStream.h"

#include <algorithm>
#include <string>

namespace Qvist {

FileOStream::FileOStream(const File& file) : file_(file), handle_(nullptr) {
    file_.path().mkdirs();
    std::wstring path = file_;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_FLAG_WRITE_THROUGH, nullptr);
    if (h != INVALID_HANDLE_VALUE)
        handle_ = h;
}

FileOStream::~FileOStream() {
    if (handle_)
        CloseHandle(handle_);
}

size_t FileOStream::write(const char* data, size_t len) {
    if (!handle_)
        return 0;
    // The system counts in 32 bits: larger blocks go in parts.
    size_t total = 0;
    while (len > 0) {
        DWORD part = static_cast<DWORD>(std::min<size_t>(len, 0x7FFFFFFF));
        DWORD written = 0;
        BOOL ok = WriteFile(handle_, data, part, &written, nullptr);
        total += written; // a failed write may still have put some bytes on disk
        if (!ok || written != part)
            return total;
        data += part;
        len -= part;
    }
    return total;
}

} // namespace Qvist
