// Listing a folder: FindFirstFileW / FindNextFileW / FindClose over a snapshot of the entries.
#include "FileObject.h"
#include "Utf.h"

#include "fileapi.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace QvWin32 {
namespace {

// Holds the complete result of one search, so later changes in the folder do not show through an
// open handle.
class FindObject : public KernelObject {
public:
    std::vector<WIN32_FIND_DATAW> entries;
    // The entry that FindNextFileW returns next.
    size_t next = 0;
};

// Windows wild cards: "*" any run, "?" any one unit; case does not count.
bool matches(const std::wstring& pattern, const std::wstring& name) {
    // star is the last "*" passed and mark the point in the name up to which it has swallowed
    // units. On a mismatch it swallows one more and matching resumes behind it: "*b" on "abb"
    // first matches the middle b, finds a unit left over, and retries to end on the last b.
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
    // Stars left at the end match nothing, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

// What one look tells of an entry that is no link: its status and creation time.
bool lookAtPlainEntry(const std::string& hostPath, struct stat& st, FILETIME& created) {
    struct statx sx {};
    if (statx(AT_FDCWD, hostPath.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0 ||
        S_ISLNK(sx.stx_mode))
        return false;
    // Only the mode, size and two times are filled in; the other fields keep the caller's values,
    // so st must not be used to identify the file.
    st.st_mode = sx.stx_mode;
    st.st_size = static_cast<off_t>(sx.stx_size);
    st.st_atim = {static_cast<time_t>(sx.stx_atime.tv_sec), static_cast<long>(sx.stx_atime.tv_nsec)};
    st.st_mtim = {static_cast<time_t>(sx.stx_mtime.tv_sec), static_cast<long>(sx.stx_mtime.tv_nsec)};
    // Not every file system records a creation time; the modification time takes its place.
    const bool born = sx.stx_mask & STATX_BTIME;
    created = fileTimeOf(
        born ? timespec{static_cast<time_t>(sx.stx_btime.tv_sec), static_cast<long>(sx.stx_btime.tv_nsec)}
             : st.st_mtim);
    return true;
}

WIN32_FIND_DATAW entryFor(const std::string& hostPath, const std::wstring& name) {
    WIN32_FIND_DATAW d{};
    struct stat st {};
    if (lookAtPlainEntry(hostPath, st, d.ftCreationTime)) {
        d.dwFileAttributes = attributesOf(st);
    } else {
        // For a link the target's status is shown. If the target is gone, the link's own status is
        // used, so the entry is still listed.
        if (stat(hostPath.c_str(), &st) != 0)
            lstat(hostPath.c_str(), &st);
        d.dwFileAttributes = attributesOf(hostPath, st);
        d.ftCreationTime = creationTimeOf(hostPath, st);
    }
    d.ftLastAccessTime = fileTimeOf(st.st_atim);
    d.ftLastWriteTime = fileTimeOf(st.st_mtim);
    if (!S_ISDIR(st.st_mode)) {
        // A size of 5368709120 bytes is split into high 1 and low 1073741824. Folders keep size
        // zero.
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
    // "C:\Logs\*.txt" is split into the folder "C:\Logs\" and the pattern "*.txt". A path that
    // ends in a backslash has no pattern and finds nothing.
    size_t slash = full.find_last_of(L'\\');
    std::wstring folder = full.substr(0, slash + 1);
    std::wstring pattern = full.substr(slash + 1);
    if (pattern.empty())
        return fail(ERROR_FILE_NOT_FOUND);
    // On Windows "*.*" also finds names without a dot, which matches() alone would reject.
    if (pattern == L"*.*")
        pattern = L"*";
    std::string host = QvPlatform::Paths::toHost(folder);
    DIR* dir = opendir(host.c_str());
    if (!dir)
        return fail(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : errorFromErrno(errno, host));
    // A root shows no "." or "..". "C:\" has three units, and "\\server\share\" has four
    // backslashes; one folder deeper there are five.
    const bool driveRoot =
        folder.size() <= 3 || (folder[0] == L'\\' && std::count(folder.begin(), folder.end(), L'\\') <= 4);
    struct Listed {
        int rank; // "." and ".." first, then by name without case, as NTFS lists them
        std::wstring folded;
        std::wstring name;
        std::string hostName;
    };
    std::vector<Listed> names;
    while (dirent* e = readdir(dir)) {
        std::wstring name = fromUtf8(e->d_name);
        bool dots = name == L"." || name == L"..";
        if ((dots && driveRoot) || !matches(pattern, name))
            continue;
        const int rank = name == L"." ? 0 : name == L".." ? 1 : 2;
        // The raw host name is kept beside the converted one, so that the status is asked for
        // under the exact bytes the folder gave.
        names.push_back({rank, QvPlatform::foldCase(name), name, e->d_name});
    }
    closedir(dir);
    // Below a root, "*" still finds "." and ".." in an empty folder; in an empty root it ends
    // here.
    if (names.empty())
        return fail(ERROR_FILE_NOT_FOUND);
    std::sort(names.begin(), names.end(), [](const Listed& a, const Listed& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.folded < b.folded;
    });
    auto find = std::make_shared<FindObject>();
    for (const auto& [rank, folded, name, hostName] : names)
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
    // The position does not move past the end, so further calls give the same error again.
    if (find->next >= find->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *data = find->entries[find->next++];
    return TRUE;
}

extern "C" BOOL FindClose(HANDLE handle) {
    // The typed lookup comes first, so that only a search handle is removed here.
    if (!HandleTable::get<FindObject>(handle))
        return FALSE;
    HandleTable::remove(handle);
    return TRUE;
}
