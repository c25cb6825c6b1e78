// Calls on names: delete, folders, move, copy, hard links, attributes, full paths.
#include "FolderIndex.h"
#include "FileObject.h"
#include "FolderPrivacy.h"
#include "Utf.h"

#include "fileapi.h"
#include "qvplatform/Integrity.h"
#include "qvplatform/Paths.h"
#include "qvplatform/StateFile.h"
#include "qvplatform/Text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace QvWin32 {
namespace {

// Sets the last error and returns FALSE, so that a failing call can leave with a single return
// statement.
BOOL failed(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Reads errno, so it has to be called straight after the host call that failed, before anything
// else can overwrite it.
BOOL failedErrno(const std::string& host) {
    return failed(errorFromErrno(errno, host));
}

std::string hostOf(LPCWSTR path) {
    return QvPlatform::Paths::toHost(path);
}

// The path a name stands for in this process: a diverted copy while there is one.
std::wstring diverted(LPCWSTR path, bool forWrite) {
    // The name is made full first. MoveFileExW relies on this when it compares the result with
    // Paths::full of the same name to see whether it was diverted.
    return QvPlatform::Integrity::divertedPath(QvPlatform::Paths::full(path), forWrite);
}

// The host path for a new name: an existing entry found without case keeps its own spelling,
// except that the last name keeps the caller's (so renaming "a.txt" to "A.TXT" changes the case).
std::string hostForNewName(LPCWSTR path) {
    std::wstring full = QvPlatform::Paths::full(path);
    // A trailing backslash would leave the last name empty. The size test keeps a root such as
    // "C:\" whole.
    while (full.size() > 3 && full.back() == L'\\')
        full.pop_back();
    // For "C:\Dir\A.TXT" the cut is at 6: "C:\Dir\" is turned into its host path, while "A.TXT" is
    // appended exactly as the caller spelt it.
    size_t slash = full.find_last_of(L'\\');
    std::string parent = QvPlatform::Paths::toHost(full.substr(0, slash + 1));
    return parent + (parent.back() == '/' ? "" : "/") + toUtf8(full.substr(slash + 1));
}

// Renames without replacing an entry that appeared since it was looked at, when asked to.
int renameNoReplace(const std::string& from, const std::string& to, bool noReplace) {
    if (noReplace) {
        // The kernel checks and renames in one step here. Only EINVAL, the answer where the flag
        // is not supported, goes on to the plain rename; other errors such as EEXIST stay in errno
        // for the caller.
        int r = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (r == 0 || errno != EINVAL)
            return r;
    }
    return rename(from.c_str(), to.c_str());
}

// Copies in pieces of 64 KB through the handle calls, then carries over the times and the
// read-only attribute. It serves both CopyFileW and moves between file systems.
BOOL copyContents(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
    HANDLE in = CreateFileW(from, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD attributes = GetFileAttributesW(from);
    HANDLE out =
        CreateFileW(to, GENERIC_WRITE, 0, nullptr, failIfExists ? CREATE_NEW : CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        // Saved before the source is closed, so that closing cannot replace the error to be
        // reported.
        DWORD e = GetLastError();
        CloseHandle(in);
        return failed(e);
    }
    std::vector<char> buffer(65536);
    BOOL ok = TRUE;
    for (;;) {
        DWORD n = 0, written = 0;
        if (!ReadFile(in, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr)) {
            ok = FALSE;
            break;
        }
        // A read that succeeds with no bytes is the end of the file.
        if (n == 0)
            break;
        if (!WriteFile(out, buffer.data(), n, &written, nullptr)) {
            ok = FALSE;
            break;
        }
    }
    // Taken right after the loop, because the time and close calls below may set errors of their
    // own. It is used only when the copy failed.
    DWORD e = GetLastError();
    FILETIME access{}, write{};
    // The times go on after the last write, since each write would move the write time again. The
    // creation time is not carried over.
    if (ok && GetFileTime(in, nullptr, &access, &write))
        SetFileTime(out, nullptr, &access, &write);
    CloseHandle(in);
    CloseHandle(out);
    if (!ok)
        return failed(e);
    // Read-only is set last, once the data is written and the handle closed. No other attribute is
    // copied.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(to, FILE_ATTRIBUTE_READONLY);
    // Clears whatever the optional steps above left behind, as their failure does not fail the
    // copy.
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

} // namespace
} // namespace QvWin32

using namespace QvWin32;

extern "C" BOOL DeleteFileW(LPCWSTR fileName) {
    if (!fileName || !*fileName)
        return failed(ERROR_PATH_NOT_FOUND);
    std::string host = hostOf(diverted(fileName, false).c_str());
    // Held from the status to the unlink, so that the result of the share check still stands, for
    // all who take this lock, when the name goes.
    std::lock_guard<std::mutex> guard(OpenFiles::lock());
    struct stat st {};
    // lstat looks at a symbolic link itself, so the link is removed and not what it points to.
    if (lstat(host.c_str(), &st) != 0)
        return failedErrno(host);
    // unlink would ask only for write permission on the parent folder, so the Windows rule that a
    // read-only file cannot be deleted has to be applied here.
    if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)))
        return failed(ERROR_ACCESS_DENIED);
    if (DWORD e =
            OpenFiles::checkShare(keyOf(st), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE))
        return failed(e);
    if (unlink(host.c_str()) != 0)
        return failedErrno(host);
    return TRUE;
}

extern "C" BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES) {
    if (!pathName || !*pathName)
        return failed(ERROR_PATH_NOT_FOUND);
    std::string host = hostOf(pathName);
    // Must be constructed before mkdir, as it records the state of the parent folder; made() then
    // adds the name to the folder's index without a new listing.
    QvWin32::NewEntry entry(host);
    if (mkdir(host.c_str(), inheritedMode(host, 0777)) != 0)
        return failedErrno(host);
    entry.made();
    return TRUE;
}

extern "C" BOOL RemoveDirectoryW(LPCWSTR pathName) {
    if (!pathName || !*pathName)
        return failed(ERROR_PATH_NOT_FOUND);
    std::string host = hostOf(pathName);
    struct stat st {};
    if (lstat(host.c_str(), &st) != 0)
        return failedErrno(host);
    // Because of lstat above, a link to a folder ends here too and is not followed.
    if (!S_ISDIR(st.st_mode))
        return failed(ERROR_DIRECTORY);
    // POSIX allows rmdir to report a folder with entries as EEXIST, which must not be passed on as
    // "already exists".
    if (rmdir(host.c_str()) != 0)
        return failed(errno == EEXIST ? ERROR_DIR_NOT_EMPTY : errorFromErrno(errno, host));
    return TRUE;
}

// Tries a host rename under the lock first, and falls back to copy and delete only between file
// systems. Changing "a.txt" to "A.TXT" finds the source itself as the target; sameFile then skips
// the replacement checks, so no replace flag is needed.
extern "C" BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR targetName, DWORD flags) {
    if (!existingName || !*existingName || !targetName || !*targetName)
        return failed(ERROR_PATH_NOT_FOUND);
    // Only a diverted copy moves into the redirect folder.
    const std::wstring existingPath = diverted(existingName, false);
    // A result other than the plain full path means that the source is a diverted copy.
    const bool fromCopy = existingPath != QvPlatform::Paths::full(existingName);
    const std::wstring targetPath = fromCopy ? diverted(targetName, true) : std::wstring(targetName);
    LPCWSTR existing = existingPath.c_str(), target = targetPath.c_str();
    std::string from = hostOf(existing);
    std::string to = hostForNewName(target);
    std::unique_lock<std::mutex> guard(OpenFiles::lock());
    struct stat src {
    }, dst{};
    if (lstat(from.c_str(), &src) != 0)
        return failedErrno(from);
    if (DWORD e =
            OpenFiles::checkShare(keyOf(src), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE))
        return failed(e);
    std::string existingTarget = hostOf(target);
    bool targetExists = lstat(existingTarget.c_str(), &dst) == 0;
    bool sameFile = targetExists && keyOf(dst).dev == keyOf(src).dev && keyOf(dst).ino == keyOf(src).ino;
    if (targetExists && !sameFile) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING))
            return failed(ERROR_ALREADY_EXISTS);
        // Even with the replace flag, a folder or an entry without the owner's write bit is not
        // replaced.
        if (S_ISDIR(dst.st_mode) || !(dst.st_mode & S_IWUSR))
            return failed(ERROR_ACCESS_DENIED);
        if (DWORD e = OpenFiles::checkShare(keyOf(dst), DELETE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE))
            return failed(e);
    }
    // Replace the entry found without case first, then give the name the caller's spelling.
    const std::string& first = targetExists && !sameFile ? existingTarget : to;
    QvWin32::NewEntry entry(to);
    // Replacing is ruled out only when no target was seen. Otherwise the flag has allowed it or
    // both names are the same file.
    if (renameNoReplace(from, first, !targetExists) == 0) {
        if (!targetExists && first == to)
            entry.made();
        // If "REPORT.TXT" was asked for and "Report.txt" exists, the first rename replaced
        // "Report.txt" and this one corrects the spelling. Going straight to the new name would
        // leave two entries that differ only in case.
        if (first != to)
            rename(first.c_str(), to.c_str());
        // A rename keeps device and inode, so the key from the earlier status still identifies the
        // file.
        OpenFiles::renamed(keyOf(src), to);
        QvPlatform::StateFile::countRename(to);
        if (flags & MOVEFILE_WRITE_THROUGH) {
            QvPlatform::StateFile::flushFolder(to);
            // A move between folders changes both, so the source's folder is flushed as well;
            // within one folder a single flush is enough.
            if (from.substr(0, from.find_last_of('/')) != to.substr(0, to.find_last_of('/')))
                QvPlatform::StateFile::flushFolder(from);
        }
        return TRUE;
    }
    // The target appeared after the lstat above; the caller gets the same error as if it had been
    // seen then.
    if (errno == EEXIST)
        return failed(ERROR_ALREADY_EXISTS);
    if (errno != EXDEV || !(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(src.st_mode))
        return failedErrno(to);
    // DeleteFileW below takes this same mutex, which one thread cannot lock twice.
    guard.unlock();
    if (!copyContents(existing, target, !(flags & MOVEFILE_REPLACE_EXISTING)))
        return FALSE;
    // Reached only after a complete copy, so a failed copy leaves the source in place.
    return DeleteFileW(existing);
}

extern "C" BOOL MoveFileW(LPCWSTR existing, LPCWSTR target) {
    // Without the replace flag an existing target gives ERROR_ALREADY_EXISTS, though a change of
    // case alone still works.
    return MoveFileExW(existing, target, MOVEFILE_COPY_ALLOWED);
}

extern "C" BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists) {
    if (!existing || !*existing || !target || !*target)
        return failed(ERROR_PATH_NOT_FOUND);
    return copyContents(existing, target, failIfExists);
}

extern "C" BOOL CreateHardLinkW(LPCWSTR fileName, LPCWSTR existingFileName, LPSECURITY_ATTRIBUTES) {
    if (!fileName || !*fileName || !existingFileName || !*existingFileName)
        return failed(ERROR_PATH_NOT_FOUND);
    // The new name is made as a new file would be: under the redirect folder where writes go there.
    std::string from = hostOf(diverted(existingFileName, false).c_str());
    const std::wstring linkPath = diverted(fileName, true);
    std::string to = hostForNewName(linkPath.c_str());
    std::lock_guard<std::mutex> guard(OpenFiles::lock());
    struct stat src {
    }, dst{};
    if (lstat(from.c_str(), &src) != 0)
        return failedErrno(from);
    if (S_ISDIR(src.st_mode))
        return failed(ERROR_ACCESS_DENIED);
    // A name that exists under another case is the same name.
    if (lstat(hostOf(linkPath.c_str()).c_str(), &dst) == 0)
        return failed(ERROR_ALREADY_EXISTS);
    QvWin32::NewEntry entry(to);
    if (link(from.c_str(), to.c_str()) != 0)
        return failedErrno(to);
    entry.made();
    return TRUE;
}

extern "C" DWORD GetFileAttributesW(LPCWSTR fileName) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::string host = hostOf(fileName);
    struct stat st {};
    // stat follows links, so a link whose target is gone is reported as an error.
    if (stat(host.c_str(), &st) != 0) {
        SetLastError(errorFromErrno(errno, host));
        return INVALID_FILE_ATTRIBUTES;
    }
    return attributesOf(host, st);
}

// Only the read-only attribute has a host form (the owner's write permission).
extern "C" BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes) {
    if (!fileName || !*fileName)
        return failed(ERROR_PATH_NOT_FOUND);
    std::string host = hostOf(fileName);
    struct stat st {};
    if (stat(host.c_str(), &st) != 0)
        return failedErrno(host);
    mode_t mode = st.st_mode & 07777;
    // Setting read-only turns 0664 into 0444. Clearing it gives write permission back to the owner
    // alone, so 0444 becomes 0644 and not 0664.
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222) : (mode | S_IWUSR);
    if (chmod(host.c_str(), mode) != 0)
        return failedErrno(host);
    return TRUE;
}

extern "C" DWORD GetFullPathNameW(LPCWSTR fileName, DWORD size, LPWSTR buffer, LPWSTR* filePart) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    std::wstring full = QvPlatform::Paths::full(fileName);
    DWORD n = copyOut(full, buffer, size);
    // The file part is set only when the path fitted. For "C:\Dir\a.txt" it points at buffer + 7;
    // a path ending in a backslash has none and gives null.
    if (filePart && buffer && n < size) {
        size_t slash = full.find_last_of(L'\\');
        *filePart = slash + 1 < full.size() ? buffer + slash + 1 : nullptr;
    }
    return n;
}
