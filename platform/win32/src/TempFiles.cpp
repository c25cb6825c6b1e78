// The temporary folder and unique temporary file names.
#include "FolderPrivacy.h"
#include "Utf.h"
#include "windows.h"

#include "fileapi.h"
#include "processenv.h"
#include "qvplatform/Paths.h"
#include "sysinfoapi.h"

#include <atomic>
#include <cstdio>
#include <sys/stat.h>

namespace {

// An unset, an empty and an overlong variable all give an empty string, which GetTempPathW takes
// as "try the next name". When the buffer is too small, the call returns the size it needs, hence
// the upper bound on `n`.
std::wstring variable(const wchar_t* name) {
    wchar_t buffer[32768];
    DWORD n = GetEnvironmentVariableW(name, buffer, 32768);
    return n > 0 && n < 32768 ? std::wstring(buffer, n) : std::wstring();
}

std::atomic<unsigned> tempCounter{0};

} // namespace

// TMP, else TEMP, else USERPROFILE, else the Windows folder; always ending in "\" (and made on
// the host if it is missing, so a temporary file can be created in it).
extern "C" DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
    std::wstring folder;
    for (const wchar_t* name : {L"TMP", L"TEMP", L"USERPROFILE"}) {
        folder = variable(name);
        if (!folder.empty())
            break;
    }
    if (folder.empty())
        folder = L"C:\\Windows";
    folder = QvPlatform::Paths::full(folder);
    if (folder.back() != L'\\')
        folder += L'\\';
    QvWin32::makeFolders(QvPlatform::Paths::toHost(folder));
    return QvWin32::copyOut(folder, buffer, size);
}

// With a nonzero `unique` this only composes a name and touches no file; with zero it searches for
// a free number, creates the empty file and returns that number. A result of 0 means failure.
extern "C" UINT GetTempFileNameW(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR tempFileName) {
    if (!path || !tempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring folder = QvPlatform::Paths::full(path);
    struct stat st {};
    if (stat(QvPlatform::Paths::toHost(folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return 0;
    }
    if (folder.back() != L'\\')
        folder += L'\\';
    // At most three characters of the prefix count: folder C:\T\, prefix "report" and number 26
    // give C:\T\rep1A.tmp.
    std::wstring pfx = prefix ? std::wstring(prefix).substr(0, 3) : std::wstring();
    auto nameFor = [&](unsigned u) {
        wchar_t hex[8];
        std::swprintf(hex, 8, L"%X", u & 0xFFFF);
        return folder + pfx + hex + L".tmp";
    };
    auto give = [&](const std::wstring& name, UINT result) -> UINT {
        if (name.size() + 1 > MAX_PATH) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        QvWin32::copyOut(name, tempFileName, MAX_PATH);
        return result;
    };
    if (unique != 0)
        return give(nameFor(unique), unique & 0xFFFF);
    // The counter gives calls within the same tick different starting numbers. It only shortens
    // the search; that the name is unique rests on CREATE_NEW below.
    unsigned start = (GetTickCount() + tempCounter.fetch_add(1)) & 0xFFFF;
    for (unsigned i = 0; i < 0x10000; ++i) {
        // The search wraps from FFFF to 0, and 0 is skipped because as a result it would read as
        // failure.
        unsigned u = (start + i) & 0xFFFF;
        if (u == 0)
            continue;
        std::wstring name = nameFor(u);
        // Tested before the file is created, so a name too long to hand back leaves no file
        // behind. The limit counts the terminator: 259 characters still fit.
        if (name.size() + 1 > MAX_PATH)
            return give(name, 0);
        // CREATE_NEW tests and creates in one step, so two racing callers cannot both get the same
        // name. The file stays after the handle is closed and keeps the name taken.
        HANDLE h =
            CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            SetLastError(ERROR_SUCCESS);
            return give(name, u);
        }
        // Only a taken name moves on to the next number; any other error would recur, so it ends
        // the search and stays as the last error.
        if (GetLastError() != ERROR_FILE_EXISTS)
            return 0;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}
