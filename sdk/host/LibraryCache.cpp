#include "host/LibraryCache.h"

#include "core/FileHandle.h"
#include "core/PrivateFolder.h"
#include "core/ReplaceFile.h"
#include "core/System.h"
#include "services/Crc32.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace Qvist {

namespace {

constexpr DWORD kBlock = 64 * 1024;

File userCacheFolder() {
    const std::wstring local = QvGetEnvWiden(L"LOCALAPPDATA");
    const bool absolute = local.size() >= 3 && local[1] == L':' && (local[2] == L'\\' || local[2] == L'/');
    return absolute ? File(local) / L"Qvist" / L"PluginCache" : File();
}

HANDLE openToRead(const File& file) {
    return CreateFileW(std::wstring(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

LibraryCache::LibraryCache() : LibraryCache(userCacheFolder()) {}

LibraryCache::LibraryCache(File folder) : folder_(std::move(folder)) {}

File LibraryCache::keptFile(uint32_t crc, uint64_t size) const {
    if (std::wstring(folder_).empty())
        return File();
    wchar_t name[48];
    std::swprintf(name, 48, L"%08x-%llu.dll", crc, static_cast<unsigned long long>(size));
    return folder_ / name;
}

bool LibraryCache::copyTo(uint32_t crc, uint64_t size, const File& target) const {
    const File kept = keptFile(crc, size);
    if (std::wstring(kept).empty() || !kept.exists() || kept.size() != size)
        return false;
    FileHandle in(openToRead(kept));
    if (!in.valid())
        return false;
    FileHandle out(CreateFileW(std::wstring(target).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.valid())
        return false;
    std::vector<char> block(kBlock);
    uint32_t sum = 0;
    uint64_t total = 0;
    bool ok = true;
    for (DWORD got = 0; ok && ReadFile(in.get(), block.data(), kBlock, &got, nullptr) && got > 0;) {
        sum = Services::crc32Of(sum, reinterpret_cast<const unsigned char*>(block.data()), got);
        total += got;
        DWORD put = 0;
        ok = WriteFile(out.get(), block.data(), got, &put, nullptr) && put == got;
    }
    FILETIME written{};
    if (ok && GetFileTime(in.get(), nullptr, nullptr, &written))
        SetFileTime(out.get(), nullptr, &written, &written);
    ok = out.close() && ok && total == size && sum == crc;
    if (!ok)
        DeleteFileW(std::wstring(target).c_str());
    return ok;
}

void LibraryCache::keep(const File& library, uint32_t crc, uint64_t size) const {
    const File kept = keptFile(crc, size);
    if (std::wstring(kept).empty())
        return;
    if (!folder_.exists()) {
        if (!folder_.mkdirs() || !makeFolderPrivate(folder_))
            return;
    }
    removeOrphanedTemporaries(folder_);
    const TemporaryBeside temporary(kept);
    // A second name of the library, where the file system has them (the same file, times and
    // all, nothing written); else a copy with the library's times.
    if (!CreateHardLinkW(temporary.path().c_str(), std::wstring(library).c_str(), nullptr)) {
        if (!library.copy(File(temporary.path())))
            return;
        FileHandle from(openToRead(library));
        FileHandle to(CreateFileW(temporary.path().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        FILETIME written{};
        if (from.valid() && to.valid() && GetFileTime(from.get(), nullptr, nullptr, &written))
            SetFileTime(to.get(), nullptr, &written, &written);
    }
    // A new copy takes the name at once; one that a process is copying from stays whole for it.
    MoveFileExW(temporary.path().c_str(), std::wstring(kept).c_str(), MOVEFILE_REPLACE_EXISTING);
}

} // namespace Qvist
