// Listing a folder: FindFirstFileW / FindNextFileW / FindClose over a snapshot of the entries.
#include "FileObject.h"
#include "Utf.h"

#include "fileapi.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace QvWin32 {
namespace {

class FindObject : public KernelObject {
public:
    std::vector<WIN32_FIND_DATAW> entries;
    size_t next = 0;
};

// Windows wild cards: "*" any run, "?" any one unit; case does not count.
bool matches(const std::wstring& pattern, const std::wstring& name) {
    size_t p = 0, n = 0, star = std::wstring::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == L'?' || QvPlatform::foldCase(pattern[p]) == QvPlatform::foldCase(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            star = p++;
            mark = n;
        } else if (star != std::wstring::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

WIN32_FIND_DATAW entryFor(const std::string& hostPath, const std::wstring& name) {
    WIN32_FIND_DATAW d{};
    struct stat st {};
    if (stat(hostPath.c_str(), &st) != 0)
        lstat(hostPath.c_str(), &st);
    d.dwFileAttributes = attributesOf(hostPath, st);
    d.ftCreationTime = creationTimeOf(hostPath, st);
    d.ftLastAccessTime = fileTimeOf(st.st_atim);
    d.ftLastWriteTime = fileTimeOf(st.st_mtim);
    if (!S_ISDIR(st.st_mode)) {
        d.nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
        d.nFileSizeLow = static_cast<DWORD>(st.st_size);
    }
    QvPlatform::toUnits(name, d.cFileName, MAX_PATH);
    return d;
}

HANDLE fail(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

} // namespace
} // namespace QvWin32

using namespace QvWin32;

extern "C" HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW data) {
    if (!fileName || !*fileName || !data)
        return fail(ERROR_INVALID_PARAMETER);
    std::wstring full = QvPlatform::Paths::full(fileName);
    size_t slash = full.find_last_of(L'\\');
    std::wstring folder = full.substr(0, slash + 1);
    std::wstring pattern = full.substr(slash + 1);
    if (pattern.empty())
        return fail(ERROR_FILE_NOT_FOUND);
    if (pattern == L"*.*")
        pattern = L"*";
    std::string host = QvPlatform::Paths::toHost(folder);
    DIR* dir = opendir(host.c_str());
    if (!dir)
        return fail(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : errorFromErrno(errno, host));
    const bool driveRoot =
        folder.size() <= 3 || (folder[0] == L'\\' && std::count(folder.begin(), folder.end(), L'\\') <= 4);
    std::vector<std::pair<std::wstring, std::string>> names;
    while (dirent* e = readdir(dir)) {
        std::wstring name = fromUtf8(e->d_name);
        bool dots = name == L"." || name == L"..";
        if ((dots && driveRoot) || !matches(pattern, name))
            continue;
        names.emplace_back(name, e->d_name);
    }
    closedir(dir);
    if (names.empty())
        return fail(ERROR_FILE_NOT_FOUND);
    // "." and ".." first, then by name without case, as NTFS lists them.
    auto rank = [](const std::wstring& n) { return n == L"." ? 0 : n == L".." ? 1 : 2; };
    std::sort(names.begin(), names.end(), [&](const auto& a, const auto& b) {
        if (rank(a.first) != rank(b.first))
            return rank(a.first) < rank(b.first);
        return QvPlatform::foldCase(a.first) < QvPlatform::foldCase(b.first);
    });
    auto find = std::make_shared<FindObject>();
    for (const auto& [name, hostName] : names)
        find->entries.push_back(entryFor(host + (host.back() == '/' ? "" : "/") + hostName, name));
    *data = find->entries[0];
    find->next = 1;
    SetLastError(ERROR_SUCCESS);
    return HandleTable::insert(find);
}

extern "C" BOOL FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW data) {
    auto find = HandleTable::get<FindObject>(handle);
    if (!find)
        return FALSE;
    if (find->next >= find->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *data = find->entries[find->next++];
    return TRUE;
}

extern "C" BOOL FindClose(HANDLE handle) {
    if (!HandleTable::get<FindObject>(handle))
        return FALSE;
    HandleTable::remove(handle);
    return TRUE;
}
