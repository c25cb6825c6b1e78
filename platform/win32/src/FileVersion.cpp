// File version blocks: a table from path to version, set through the platform's control.
#include "qvplatform/FileVersion.h"
#include "qvplatform/Text.h"
#include "qvplatform/Immortal.h"
#include "winbase.h"
#include "winver.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {

// A version block: a tag, then the fixed information.
struct Block {
    // GetFileVersionInfoW writes the tag and VerQueryValueW compares it, so a buffer filled by
    // something else is refused.
    char tag[8];
    VS_FIXEDFILEINFO info;
};
const char kTag[8] = {'Q', 'V', 'V', 'E', 'R', 'S', '1', 0};

// The version blocks of the process, never destroyed.
struct VersionTable {
    std::mutex tableLock;
    std::map<std::wstring, VS_FIXEDFILEINFO> table;
};

VersionTable& versions() {
    static QvPlatform::Immortal<VersionTable> state;
    return state.get();
}

// Makes "C:/App/X.exe" and "c:\app\x.EXE" the same key. The path is not made full, so a relative
// name and its absolute form are separate entries.
std::wstring key(const std::wstring& path) {
    std::wstring k = path;
    for (auto& c : k)
        c = c == L'/' ? L'\\' : QvPlatform::foldCase(c);
    return k;
}

bool lookup(LPCWSTR path, VS_FIXEDFILEINFO& out) {
    if (!path)
        return false;
    std::lock_guard<std::mutex> guard(versions().tableLock);
    auto it = versions().table.find(key(path));
    if (it == versions().table.end())
        return false;
    // Copied while the lock is held, so the caller keeps no reference into the table. When nothing
    // is found, out is left as it was.
    out = it->second;
    return true;
}

} // namespace

namespace QvPlatform::FileVersion {

void set(const std::wstring& path, uint32_t versionMS, uint32_t versionLS) {
    VS_FIXEDFILEINFO info{};
    info.dwSignature = VS_FFI_SIGNATURE;
    info.dwStrucVersion = VS_FFI_STRUCVERSION;
    info.dwFileVersionMS = info.dwProductVersionMS = versionMS;
    info.dwFileVersionLS = info.dwProductVersionLS = versionLS;
    std::lock_guard<std::mutex> guard(versions().tableLock);
    // A second call for the same path replaces the earlier version.
    versions().table[key(path)] = info;
}

void remove(const std::wstring& path) {
    std::lock_guard<std::mutex> guard(versions().tableLock);
    versions().table.erase(key(path));
}

void reset() {
    std::lock_guard<std::mutex> guard(versions().tableLock);
    versions().table.clear();
}

} // namespace QvPlatform::FileVersion

extern "C" DWORD GetFileVersionInfoSizeW(LPCWSTR lptstrFilename, LPDWORD lpdwHandle) {
    if (lpdwHandle)
        *lpdwHandle = 0;
    VS_FIXEDFILEINFO info;
    if (!lookup(lptstrFilename, info)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    return sizeof(Block);
}

extern "C" BOOL GetFileVersionInfoW(LPCWSTR lptstrFilename, DWORD, DWORD dwLen, LPVOID lpData) {
    Block block{};
    // The lookup comes before the buffer check, so an unknown file gives ERROR_FILE_NOT_FOUND even
    // with a null or short buffer.
    if (!lookup(lptstrFilename, block.info)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if (!lpData || dwLen < sizeof(Block)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(block.tag, kTag, sizeof kTag);
    std::memcpy(lpData, &block, sizeof block);
    return TRUE;
}

// Answers only the root query "\" and gives a pointer into the caller's own block, valid no longer
// than that buffer. Any other query returns FALSE and leaves both outputs untouched.
extern "C" BOOL VerQueryValueW(LPCVOID pBlock, LPCWSTR lpSubBlock, LPVOID* lplpBuffer, UINT* puLen) {
    auto* block = static_cast<const Block*>(pBlock);
    if (!block || std::memcmp(block->tag, kTag, sizeof kTag) != 0 || !lpSubBlock ||
        std::wcscmp(lpSubBlock, L"\\") != 0 || !lplpBuffer)
        return FALSE;
    *lplpBuffer = const_cast<VS_FIXEDFILEINFO*>(&block->info);
    if (puLen)
        *puLen = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
}
