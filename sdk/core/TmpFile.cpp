#include "core/TmpFile.h"

#include <windows.h>

#include <algorithm>
#include <new>

namespace Qvist {

TmpFile::TmpFile() : handle_(INVALID_HANDLE_VALUE) {
    WCHAR folder[MAX_PATH];
    WCHAR name[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, folder);
    if (n == 0 || n > MAX_PATH)
        return;
    if (GetTempFileNameW(folder, L"KVR", 0, name) == 0)
        return;
    // The name was reserved with an empty file, which is opened as it is: truncating it on
    // open would make the file system write the whole content out when the file is closed.
    handle_ = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE)
        DeleteFileW(name); // the empty file the name was reserved with
}

TmpFile::~TmpFile() {
    if (isOpen())
        CloseHandle(handle_);
}

bool TmpFile::isOpen() const {
    return handle_ != INVALID_HANDLE_VALUE;
}

size_t TmpFile::read(void* data, size_t len) {
    DWORD got = 0;
    if (!isOpen() ||
        !ReadFile(handle_, data, static_cast<DWORD>(std::min<size_t>(len, 0xFFFFFFFFu)), &got, nullptr))
        return 0;
    return got;
}

size_t TmpFile::write(const void* data, size_t len) {
    DWORD put = 0;
    if (!isOpen() ||
        !WriteFile(handle_, data, static_cast<DWORD>(std::min<size_t>(len, 0xFFFFFFFFu)), &put, nullptr))
        return 0;
    return put;
}

int TmpFile::seek(int offset, int origin) {
    if (!isOpen())
        return 0;
    DWORD method = origin == 1 ? FILE_CURRENT : origin == 2 ? FILE_END : FILE_BEGIN;
    return SetFilePointer(handle_, offset, nullptr, method) == INVALID_SET_FILE_POINTER ? 1 : 0;
}

size_t TmpFile::tell() {
    if (!isOpen())
        return 0;
    return SetFilePointer(handle_, 0, nullptr, FILE_CURRENT);
}

} // namespace Qvist

using Qvist::TmpFile;

extern "C" TmpFile* TempFile_create() {
    try {
        return new TmpFile;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

extern "C" void TempFile_destroy(TmpFile* file) {
    delete file;
}
extern "C" bool TempFile_isOpen(TmpFile* file) {
    return file && file->isOpen();
}

extern "C" int TempFile_read(TmpFile* file, void* data, int len) {
    return file && len > 0 ? static_cast<int>(file->read(data, static_cast<size_t>(len))) : 0;
}

extern "C" int TempFile_write(TmpFile* file, const void* data, int len) {
    return file && len > 0 ? static_cast<int>(file->write(data, static_cast<size_t>(len))) : 0;
}

extern "C" int TempFile_seek(TmpFile* file, int offset, int origin) {
    return file ? file->seek(offset, origin) : 0;
}
extern "C" size_t TempFile_tell(TmpFile* file) {
    return file ? file->tell() : 0;
}
