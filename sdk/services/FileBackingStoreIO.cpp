#include "services/FileBackingStoreIO.h"

#include "core/Exceptions.h"
#include "core/OwnerOnly.h"
#include "core/PathKey.h"
#include "core/ReplaceFile.h"
#include "core/TextConv.h"
#include "qvplatform/Text.h"
#include "qvplatform/Threads.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace Qvist::Services {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kPiece = 1024;
constexpr DWORD kFinalPathSize = 260;

using CreateFileFn = HANDLE(WINAPI*)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
using FinalPathFn = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD, DWORD);

[[noreturn]] void cannotWrite(const File& file) {
    throw IOException("Can't write File \"" + narrow(file) + "\"");
}

// A library loaded for the time of one call.
class Module {
public:
    explicit Module(const wchar_t* name) : handle_(LoadLibraryW(name)) {}
    ~Module() {
        if (handle_)
            FreeLibrary(handle_);
    }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    template <class F> F proc(const char* name) const {
        return handle_ ? reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(handle_, name)))
                       : nullptr;
    }

private:
    HMODULE handle_;
};

// Opens files the way the process may: at low integrity through the browser's broker when it
// is there, otherwise with the ordinary call.
class Opener {
public:
    explicit Opener(bool protectedMode) {
        if (protectedMode) {
            broker_ = std::make_unique<Module>(L"ieframe.dll");
            brokerCreate_ = broker_->proc<CreateFileFn>("IECreateFile");
        }
    }
    bool viaBroker() const { return brokerCreate_ != nullptr; }
    HANDLE open(const File& file, DWORD access, DWORD share, DWORD disposition, DWORD flags,
                LPSECURITY_ATTRIBUTES security = nullptr) const {
        std::wstring path = file;
        if (brokerCreate_)
            return brokerCreate_(path.c_str(), access, share, security, disposition, flags, nullptr);
        return CreateFileW(path.c_str(), access, share, security, disposition, flags, nullptr);
    }

private:
    std::unique_ptr<Module> broker_;
    CreateFileFn brokerCreate_ = nullptr;
};

// Holds the named mutex of one file for the time of one read or write.
class NamedLock {
public:
    NamedLock(const std::wstring& name, const File& file) {
        handle_ = CreateMutexW(nullptr, FALSE, name.c_str());
        if (!handle_)
            throw IOException("Can't lock File \"" + narrow(file) + "\"");
        // An abandoned mutex is fine: writes replace the file whole, so a writer that died left
        // either the old or the new content.
        DWORD result =
            WaitForSingleObject(handle_, QvPlatform::scaledTimeout(FileBackingStoreIO::kLockWaitMs));
        if (result != WAIT_OBJECT_0 && result != WAIT_ABANDONED) {
            CloseHandle(handle_);
            throw IOException("Timed out waiting for the lock of File \"" + narrow(file) + "\"");
        }
    }
    ~NamedLock() {
        ReleaseMutex(handle_);
        CloseHandle(handle_);
    }
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

private:
    HANDLE handle_;
};

void makeParentFolders(const File& file) {
    File folder = file.path();
    if (!std::wstring(folder).empty())
        folder.mkdirs();
}

// Copies the whole store into an open file from its current position; false on any failure.
bool copyToFile(SmartPtr<BackingStore> store, HANDLE file) {
    if (!store)
        return true;
    store->seekStart(0);
    char piece[kPiece];
    for (size_t got; (got = store->read(piece, kPiece)) > 0;) {
        DWORD written = 0;
        if (!WriteFile(file, piece, static_cast<DWORD>(got), &written, nullptr) || written != got)
            return false;
    }
    return true;
}

// The store written to a new temporary file beside `target` (owner-only when asked), not yet
// flushed; the temporary claims the target while it lives. The caller removed the temporaries
// that killed writers left in the folder first (its own claims are no obstacle to that). Throws IOException
// when the target may not be written or the temporary cannot be.
std::unique_ptr<TemporaryBeside> writeTemporary(const File& target, SmartPtr<BackingStore> store,
                                                const Opener& opener, DWORD flags, bool ownerOnly) {
    // A file this process may not write keeps its content, as an in-place write would.
    HANDLE probe = opener.open(target, GENERIC_WRITE, kShareAll, OPEN_EXISTING, flags);
    if (probe == INVALID_HANDLE_VALUE) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND)
            cannotWrite(target);
    } else {
        CloseHandle(probe);
    }
    auto temporary = std::make_unique<TemporaryBeside>(target);
    const std::wstring& tempPath = temporary->path();
    // An owner-only file is made afresh, so a temporary left by someone else lends it no access.
    std::optional<OwnerOnly> ownerOnlyList;
    if (ownerOnly) {
        DeleteFileW(tempPath.c_str());
        ownerOnlyList.emplace();
    }
    HANDLE file = opener.open(File(tempPath), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, ownerOnlyList ? ownerOnlyList->attributes() : nullptr);
    if (file == INVALID_HANDLE_VALUE)
        cannotWrite(target);
    bool written = copyToFile(store, file);
    written = CloseHandle(file) && written;
    if (!written) {
        DeleteFileW(tempPath.c_str());
        cannotWrite(target);
    }
    return temporary;
}

// The whole file from its start; a handle kept from before is moved back there first, one just
// opened is there already.
SmartPtr<BackingStore> readAll(HANDLE file, bool kept) {
    if (kept)
        SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    DWORD high = 0;
    SetLastError(NO_ERROR);
    DWORD low = GetFileSize(file, &high);
    uint64_t size = (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
                        ? 0
                        : (static_cast<uint64_t>(high) << 32 | low);
    SmartPtr<BackingStore> store(new BackingStore(static_cast<int>(std::min<uint64_t>(size, INT_MAX))));
    char piece[kPiece];
    for (;;) {
        DWORD got = 0;
        BOOL ok = ReadFile(file, piece, kPiece, &got, nullptr);
        if (got > 0)
            store->write(piece, got);
        if (!ok || got == 0)
            break;
    }
    store->seekStart(0);
    return store;
}

} // namespace

FileBackingStoreIO::FileBackingStoreIO(const File& file, bool deleteOnClose)
    : file_(file), flags_(deleteOnClose ? FILE_FLAG_DELETE_ON_CLOSE : 0) {}

FileBackingStoreIO::FileBackingStoreIO(const std::string& path, bool deleteOnClose)
    : FileBackingStoreIO(File(path), deleteOnClose) {}

FileBackingStoreIO::~FileBackingStoreIO() {
    close();
}

std::wstring FileBackingStoreIO::getMutexName(std::wstring path) {
    return L"QvFileStore|" + pathKey(std::move(path));
}

std::shared_ptr<void> FileBackingStoreIO::hold() {
    return std::make_shared<NamedLock>(getMutexName(file_), file_);
}

void FileBackingStoreIO::checkForProtectedMode() {
    flags_ &= ~kProtectedMode;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return;
    DWORD needed = 0;
    GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &needed);
    std::vector<unsigned char> buffer(std::max<DWORD>(needed, sizeof(TOKEN_MANDATORY_LABEL)));
    if (needed > 0 && GetTokenInformation(token, TokenIntegrityLevel, buffer.data(),
                                          static_cast<DWORD>(buffer.size()), &needed)) {
        PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer.data())->Label.Sid;
        if (IsValidSid(sid) && *GetSidSubAuthorityCount(sid) > 0) {
            DWORD level = *GetSidSubAuthority(sid, 0);
            if (level >= SECURITY_MANDATORY_LOW_RID && level < SECURITY_MANDATORY_MEDIUM_RID)
                flags_ |= kProtectedMode;
        }
    }
    CloseHandle(token);
}

SmartPtr<BackingStore> FileBackingStoreIO::read() {
    SmartPtr<BackingStore> store = readOpened(OPEN_ALWAYS);
    return store ? store : SmartPtr<BackingStore>(new BackingStore());
}

SmartPtr<BackingStore> FileBackingStoreIO::readExisting() {
    return readOpened(OPEN_EXISTING);
}

SmartPtr<BackingStore> FileBackingStoreIO::readOpened(DWORD disposition) {
    NamedLock lock(getMutexName(file_), file_);
    HANDLE file = handle_;
    const bool kept = file != nullptr;
    if (!kept) {
        Opener opener(protectedMode());
        DWORD access =
            (protectedMode() && !opener.viaBroker()) ? GENERIC_READ : (GENERIC_READ | GENERIC_WRITE);
        file = opener.open(file_, access, kShareAll, disposition, openFlags());
        if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
            file = opener.open(file_, GENERIC_READ, FILE_SHARE_READ, disposition, openFlags());
        if (file == INVALID_HANDLE_VALUE)
            return SmartPtr<BackingStore>();
    }
    SmartPtr<BackingStore> store = readAll(file, kept);
    if (deleteOnClose())
        handle_ = file;
    else
        CloseHandle(file);
    return store;
}

void FileBackingStoreIO::write(SmartPtr<BackingStore> store) {
    if (protectedMode()) {
        std::wstring scratch;
        write(store, scratch);
        return;
    }
    makeParentFolders(file_);
    NamedLock lock(getMutexName(file_), file_);
    if (deleteOnClose())
        writeKept(store);
    else
        replace(store, nullptr);
}

void FileBackingStoreIO::write(SmartPtr<BackingStore> store, std::wstring& usedPath) {
    makeParentFolders(file_);
    NamedLock lock(getMutexName(file_), file_);
    if (deleteOnClose())
        writeKept(store);
    else
        replace(store, &usedPath);
}

void FileBackingStoreIO::writeAll(const Contents& files, const Contents& then) {
    Contents all = files;
    all.insert(all.end(), then.begin(), then.end());
    if (all.empty())
        return;
    // Every file's lock, taken in the order of their names so that two such writes never wait
    // for each other.
    std::vector<std::pair<std::wstring, File>> locks;
    for (const auto& [file, store] : all) {
        makeParentFolders(file);
        locks.emplace_back(FileBackingStoreIO(file, false).getMutexName(file), file);
    }
    std::sort(locks.begin(), locks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::unique_ptr<NamedLock>> held;
    for (const auto& [name, file] : locks)
        held.push_back(std::make_unique<NamedLock>(name, file));
    // Temporaries that killed writers left go first, before this write's own are made.
    std::vector<std::wstring> folders;
    for (const auto& [file, store] : all)
        if (std::find(folders.begin(), folders.end(), std::wstring(file.path())) == folders.end())
            folders.push_back(file.path());
    for (const std::wstring& folder : folders)
        removeOrphanedTemporaries(folder);
    const Opener opener(false);
    std::vector<std::unique_ptr<TemporaryBeside>> temporaries;
    std::vector<std::vector<std::pair<std::wstring, std::wstring>>> replaces(2);
    for (const auto& [file, store] : all) {
        temporaries.push_back(writeTemporary(file, store, opener, 0, false));
        replaces[temporaries.size() > files.size()].emplace_back(temporaries.back()->path(), file);
    }
    if (!replaceFilesInTurn(replaces))
        throw IOException("Can't write the files of \"" + narrow(all.front().first) + "\" and " +
                          std::to_string(all.size() - 1) + " more");
}

// A delete-on-close file is rewritten in place through its kept handle: it exists only while
// that handle is open.
void FileBackingStoreIO::writeKept(SmartPtr<BackingStore> store) {
    if (!handle_) {
        HANDLE file = Opener(protectedMode())
                          .open(file_, GENERIC_READ | GENERIC_WRITE, kShareAll, OPEN_ALWAYS, openFlags());
        if (file == INVALID_HANDLE_VALUE)
            cannotWrite(file_);
        handle_ = file;
    }
    if (SetFilePointer(handle_, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !SetEndOfFile(handle_) || !copyToFile(store, handle_) || !FlushFileBuffers(handle_))
        cannotWrite(file_);
}

// The new content goes to a temporary file beside the target, is flushed, and then replaces
// the target in one step, so that a failure at any point leaves the old content whole.
void FileBackingStoreIO::replace(SmartPtr<BackingStore> store, std::wstring* usedPath) {
    Opener opener(protectedMode());
    const std::wstring target = file_;
    // Temporaries that killed writers left in the folder go first.
    removeOrphanedTemporaries(file_.path());
    const std::unique_ptr<TemporaryBeside> temporary =
        writeTemporary(file_, store, opener, openFlags(), ownerOnly());
    const std::wstring& tempPath = temporary->path();
    if (!replaceFile(tempPath, target))
        cannotWrite(file_);
    if (!usedPath || !protectedMode() || opener.viaBroker())
        return;
    // At low integrity the system may redirect the file; report where it really is.
    Module kernel(L"Kernel32.dll");
    auto finalPath = kernel.proc<FinalPathFn>("GetFinalPathNameByHandleW");
    if (!finalPath)
        return;
    HANDLE result = CreateFileW(target.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (result == INVALID_HANDLE_VALUE)
        return;
    WCHAR buffer[kFinalPathSize];
    DWORD n = finalPath(result, buffer, kFinalPathSize, 0);
    if (n > 0 && n < kFinalPathSize)
        usedPath->assign(buffer, n);
    CloseHandle(result);
}

void FileBackingStoreIO::close() {
    if (handle_) {
        CloseHandle(handle_);
        handle_ = nullptr;
    }
}

} // namespace Qvist::Services
