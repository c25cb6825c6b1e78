#include "core/ReplaceFile.h"

#include "core/File.h"
#include "core/PathKey.h"

#include <windows.h>

#include <atomic>
#include <cwctype>
#include <thread>

namespace Qvist {

namespace {

// The target's name of a temporary "~<name>.<pid>-<n>.tmp"; empty for any other name.
std::wstring targetOfTemporary(const std::wstring& name) {
    const std::wstring suffix = L".tmp";
    if (name.size() < 8 || name[0] != L'~' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::wstring();
    const std::wstring stem = name.substr(0, name.size() - suffix.size());
    const size_t dash = stem.rfind(L'-');
    const size_t dot = stem.rfind(L'.', dash);
    if (dash == std::wstring::npos || dot == std::wstring::npos || dot < 2 || dash == dot + 1 ||
        dash + 1 == stem.size())
        return std::wstring();
    for (size_t i = dot + 1; i < stem.size(); ++i)
        if (i != dash && !std::iswdigit(static_cast<wint_t>(stem[i])))
            return std::wstring();
    return stem.substr(1, dot - 1);
}

// The named mutex every writer of the target holds while its temporary exists.
HANDLE openClaim(const std::wstring& target) {
    return CreateMutexW(nullptr, FALSE, (L"QvTemporary|" + pathKey(target)).c_str());
}

// Flushes the file at `path` to disk: ERROR_SUCCESS, else the error.
DWORD flushToDisk(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    const DWORD error = FlushFileBuffers(file) ? ERROR_SUCCESS : GetLastError();
    CloseHandle(file);
    return error;
}

// The longest a writer waits for another process's write of the same target.
constexpr DWORD kClaimWaitMs = 60000;

} // namespace

TemporaryBeside::TemporaryBeside(const std::wstring& target) {
    static std::atomic<unsigned> counter{0};
    const File file(target);
    path_ = file.path().join(L"~" + file.name() + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(++counter) + L".tmp");
    claim_ = openClaim(target);
    // Without the claim the write still goes on: another writer may then take its temporary
    // for a dead one's, and the rename reports the failure.
    const DWORD waited = claim_ ? WaitForSingleObject(claim_, kClaimWaitMs) : WAIT_FAILED;
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED && claim_) {
        CloseHandle(claim_);
        claim_ = nullptr;
    }
}

TemporaryBeside::~TemporaryBeside() {
    DeleteFileW(path_.c_str()); // nothing to do once it replaced its target
    if (claim_) {
        ReleaseMutex(claim_);
        CloseHandle(claim_);
    }
}

void removeOrphanedTemporaries(const std::wstring& folder) {
    const File dir(folder);
    for (const File& found : File::getFilesInDir(dir, std::wstring(L"~*.tmp"))) {
        const std::wstring name = found;
        const std::wstring target = targetOfTemporary(name);
        if (target.empty())
            continue;
        HANDLE claim = openClaim(dir.join(target));
        if (!claim)
            continue;
        // Free, or left by a writer that died holding it: no write of the target goes on.
        const DWORD waited = WaitForSingleObject(claim, 0);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
            DeleteFileW(std::wstring(dir.join(name)).c_str());
            ReleaseMutex(claim);
        }
        CloseHandle(claim);
    }
}

bool replaceFile(const std::wstring& temporary, const std::wstring& target) {
    return replaceFiles({{temporary, target}});
}

bool replaceFiles(const std::vector<std::pair<std::wstring, std::wstring>>& files) {
    return replaceFilesInTurn({files});
}

bool replaceFilesInTurn(const std::vector<std::vector<std::pair<std::wstring, std::wstring>>>& groups) {
    std::vector<const std::pair<std::wstring, std::wstring>*> files;
    for (const auto& group : groups)
        for (const auto& file : group)
            files.push_back(&file);
    // The flushes run at once: a disk that commits them together waits once for all of them.
    std::vector<DWORD> errors(files.size(), ERROR_SUCCESS);
    {
        std::vector<std::thread> others;
        for (size_t i = 1; i < files.size(); ++i)
            others.emplace_back([&files, &errors, i] { errors[i] = flushToDisk(files[i]->first); });
        if (!files.empty())
            errors[0] = flushToDisk(files[0]->first);
        for (std::thread& other : others)
            other.join();
    }
    DWORD error = ERROR_SUCCESS;
    for (DWORD e : errors)
        if (error == ERROR_SUCCESS)
            error = e;
    size_t renamed = 0;
    for (size_t end = 0; const auto& group : groups) {
        end += group.size();
        for (; error == ERROR_SUCCESS && renamed < end; ++renamed) {
            // The group's last rename into a folder is written through, which makes its earlier
            // ones durable too.
            const std::wstring folder = File(files[renamed]->second).path();
            bool last = true;
            for (size_t later = renamed + 1; later < end && last; ++later)
                last = std::wstring(File(files[later]->second).path()) != folder;
            const DWORD flags = MOVEFILE_REPLACE_EXISTING | (last ? MOVEFILE_WRITE_THROUGH : 0);
            if (!MoveFileExW(files[renamed]->first.c_str(), files[renamed]->second.c_str(), flags))
                error = GetLastError();
        }
    }
    if (error == ERROR_SUCCESS)
        return true;
    for (size_t i = renamed > 0 ? renamed - 1 : 0; i < files.size(); ++i)
        DeleteFileW(files[i]->first.c_str());
    SetLastError(error);
    return false;
}

} // namespace Qvist
