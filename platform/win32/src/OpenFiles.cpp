/*
 * Tracks the process's open files by FileKey, to judge sharing conflicts between handles and to
 * unlink delete-on-close files once their last handle goes. The registry functions that take a key
 * or a FileObject do no locking: the caller holds OpenFiles::lock(), and has to keep it from
 * checkShare through add, or two conflicting opens could both pass. Injected failures, the disk
 * space limit and the log of opens sit apart under a lock of their own. The remaining functions
 * turn errno values, stat results and times into their Windows forms.
 */
#include "qvplatform/Immortal.h"
#include "qvplatform/Token.h"
#include "FileObject.h"

#include "fileapi.h"
#include "qvplatform/Files.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace QvWin32 {

namespace {

struct Entry {
    // Not owned: each FileObject takes itself out in its destructor.
    std::vector<FileObject*> handles;
    // Once a delete-on-close handle has joined, this stays set until the last handle goes, even if
    // that handle closes first.
    bool deletePending = false;
};

std::map<FileKey, Entry>& registry() {
    static QvPlatform::Immortal<std::map<FileKey, Entry>> files;
    return files.get();
}

struct Faults {
    std::mutex lock;
    struct OpenFailure {
        std::wstring path;
        DWORD error;
        // How many more opens fail; 0 means no limit.
        unsigned count;
    };
    std::vector<OpenFailure> opens;
    // Tells "no limit" from a limit with 0 bytes left.
    bool limited = false;
    uint64_t space = 0;
    std::vector<QvPlatform::Files::Opened> opened;
};
Faults& faults() {
    static QvPlatform::Immortal<Faults> f;
    return f.get();
}

bool reads(DWORD access) {
    return access & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA);
}
bool writes(DWORD access) {
    return access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA);
}
bool deletes(DWORD access) {
    return access & (DELETE | GENERIC_ALL);
}

// Whether an open with `access` is allowed by a handle shared with `share`.
bool dataAccess(DWORD access) {
    return reads(access) || writes(access) || deletes(access);
}

// Only the kinds of access asked for need a share bit: GENERIC_READ passes with FILE_SHARE_READ
// alone, while adding GENERIC_WRITE needs FILE_SHARE_WRITE too.
bool allowedBy(DWORD access, DWORD share) {
    return !(reads(access) && !(share & FILE_SHARE_READ)) &&
           !(writes(access) && !(share & FILE_SHARE_WRITE)) &&
           !(deletes(access) && !(share & FILE_SHARE_DELETE));
}

} // namespace

// Delete-on-close implies DELETE access, so such an open conflicts with handles that do not share
// deletion.
FileObject::FileObject(int fd, FileKey key, std::string hostPath, DWORD access, DWORD share,
                       bool deleteOnClose)
    : fd_(fd), key_(key), path_(std::move(hostPath)), access_(deleteOnClose ? access | DELETE : access),
      share_(share), deleteOnClose_(deleteOnClose) {}

// Leaves the registry before closing: the open descriptor keeps the inode number from being reused
// while unlinkIfStill compares it.
FileObject::~FileObject() {
    {
        std::lock_guard<std::mutex> guard(OpenFiles::lock());
        OpenFiles::remove(this);
    }
    ::close(fd_);
}

bool FileObject::canRead() const {
    return reads(access_);
}
bool FileObject::canWrite() const {
    return writes(access_);
}

// Returns a copy made under the lock, since renamed can change the path at any time.
std::string FileObject::hostPath() const {
    std::lock_guard<std::mutex> guard(OpenFiles::lock());
    return path_;
}

std::mutex& OpenFiles::lock() {
    static QvPlatform::Immortal<std::mutex> m;
    return m.get();
}

DWORD OpenFiles::checkShare(const FileKey& key, DWORD access, DWORD share) {
    auto it = registry().find(key);
    if (it == registry().end() || !dataAccess(access))
        return ERROR_SUCCESS;
    // Handles without data access (attributes only) take no part in sharing.
    for (const FileObject* f : it->second.handles) {
        // Sharing is checked both ways. Against a handle that reads and shares reading, an open
        // for writing fails the first test, and an open for reading that shares nothing fails the
        // second.
        if (dataAccess(f->access_) && (!allowedBy(access, f->share_) || !allowedBy(f->access_, share)))
            return ERROR_SHARING_VIOLATION;
    }
    return ERROR_SUCCESS;
}

void OpenFiles::add(FileObject* file) {
    Entry& e = registry()[file->key_];
    e.handles.push_back(file);
    e.deletePending = e.deletePending || file->deleteOnClose_;
    if (file->deleteOnClose_) {
        // Registered once, at the first delete-on-close file, for handles still open when the
        // process exits.
        static const bool removedAtExit = std::atexit(removeDeletePending) == 0;
        (void)removedAtExit;
    }
}

void OpenFiles::remove(FileObject* file) {
    auto it = registry().find(file->key_);
    if (it == registry().end())
        return;
    auto& handles = it->second.handles;
    for (size_t i = 0; i < handles.size(); ++i) {
        if (handles[i] == file) {
            handles.erase(handles.begin() + static_cast<long>(i));
            break;
        }
    }
    if (!handles.empty())
        return;
    // The last handle's path serves even after a rename, because renamed updates every handle of
    // the file.
    if (it->second.deletePending)
        unlinkIfStill(*file);
    registry().erase(it);
}

// The name may have been deleted and made anew for another file.
void OpenFiles::unlinkIfStill(const FileObject& file) {
    // lstat looks at the name itself, as unlink does, and not at what a link points to.
    struct stat st {};
    if (lstat(file.path_.c_str(), &st) == 0 && keyOf(st).dev == file.key_.dev &&
        keyOf(st).ino == file.key_.ino)
        ::unlink(file.path_.c_str());
}

void OpenFiles::removeDeletePending() {
    std::lock_guard<std::mutex> guard(lock());
    for (const auto& [key, e] : registry())
        if (e.deletePending && !e.handles.empty())
            unlinkIfStill(*e.handles.front());
}

void OpenFiles::renamed(const FileKey& key, const std::string& newPath) {
    auto it = registry().find(key);
    if (it == registry().end())
        return;
    for (FileObject* f : it->second.handles)
        f->path_ = newPath;
}

size_t OpenFiles::count() {
    size_t n = 0;
    for (const auto& [key, e] : registry())
        n += e.handles.size();
    return n;
}

void recordOpen(const std::wstring& fullWindowsPath, DWORD access, DWORD disposition) {
    Faults& f = faults();
    std::lock_guard<std::mutex> guard(f.lock);
    // Long runs keep only the latest calls.
    constexpr size_t kKept = 10000;
    // Dropping half at once, 5000 of 10000, spares moving the whole list at each later call.
    if (f.opened.size() >= kKept)
        f.opened.erase(f.opened.begin(), f.opened.begin() + kKept / 2);
    f.opened.push_back({fullWindowsPath, access, disposition, QvPlatform::Token::current()});
}

// Rules are tried in the order they were added, and the first match decides.
DWORD injectedOpenFailure(const std::wstring& fullWindowsPath) {
    Faults& f = faults();
    std::lock_guard<std::mutex> guard(f.lock);
    for (auto it = f.opens.begin(); it != f.opens.end(); ++it) {
        // A final '*' makes the rule a prefix: only as many characters of the path as precede the
        // star are compared.
        const bool prefix = !it->path.empty() && it->path.back() == L'*';
        const std::wstring wanted = prefix ? it->path.substr(0, it->path.size() - 1) : it->path;
        if (!QvPlatform::equalNoCase(wanted,
                                     prefix ? fullWindowsPath.substr(0, wanted.size()) : fullWindowsPath))
            continue;
        // Copied first, because erasing the rule invalidates the iterator. A count of 2 fails two
        // opens and then goes; a count of 0 stays until reset.
        DWORD error = it->error;
        if (it->count > 0 && --it->count == 0)
            f.opens.erase(it);
        return error;
    }
    return ERROR_SUCCESS;
}

size_t diskSpaceFor(size_t wanted) {
    Faults& f = faults();
    std::lock_guard<std::mutex> guard(f.lock);
    if (!f.limited)
        return wanted;
    // Grants what is left when it is less than wanted: with 100 bytes, two requests for 60 get 60
    // and 40, and later ones get 0.
    size_t granted = wanted < f.space ? wanted : static_cast<size_t>(f.space);
    f.space -= granted;
    return granted;
}

DWORD errorFromErrno(int error, const std::string& hostPath) {
    switch (error) {
    // Windows tells a missing file from a missing directory. For "/a/b", an existing directory
    // "/a" gives ERROR_FILE_NOT_FOUND; a name directly under "/" has an empty parent, taken as
    // existing.
    case ENOENT: {
        std::string parent = hostPath.substr(0, hostPath.find_last_of('/'));
        struct stat st {};
        return (parent.empty() || (stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
                   ? ERROR_FILE_NOT_FOUND
                   : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    default:
        return ERROR_GEN_FAILURE;
    }
}

DWORD attributesOf(const struct stat& st) {
    DWORD a = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // Judged by the owner's write bit alone, not by whether this process may write.
    if (!(st.st_mode & S_IWUSR))
        a |= FILE_ATTRIBUTE_READONLY;
    return a;
}

DWORD attributesOf(const std::string& hostPath, const struct stat& st) {
    struct stat link {};
    DWORD a = attributesOf(st);
    if (lstat(hostPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        a |= FILE_ATTRIBUTE_REPARSE_POINT;
    return a;
}

FILETIME fileTimeOf(const struct timespec& ts) {
    // FILETIME counts 100 ns ticks, so 1.5 s past the Unix epoch adds 15,000,000. Signed
    // arithmetic lets earlier times subtract.
    uint64_t v = static_cast<uint64_t>(static_cast<int64_t>(QvPlatform::Clock::kUnixEpochAsFileTime) +
                                       static_cast<int64_t>(ts.tv_sec) * 10000000 + ts.tv_nsec / 100);
    return FILETIME{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)};
}

FILETIME creationTimeOf(const std::string& hostPath, const struct stat& st) {
    struct statx sx {};
    // statx can succeed on a file system that keeps no birth time, so the mask is checked too; the
    // modification time stands in.
    if (statx(AT_FDCWD, hostPath.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
        struct timespec ts {
            static_cast<time_t>(sx.stx_btime.tv_sec), static_cast<long>(sx.stx_btime.tv_nsec)
        };
        return fileTimeOf(ts);
    }
    return fileTimeOf(st.st_mtim);
}

} // namespace QvWin32

namespace QvPlatform::Files {

void failOpen(const std::wstring& windowsPath, uint32_t error, unsigned count) {
    auto& f = QvWin32::faults();
    std::lock_guard<std::mutex> guard(f.lock);
    // Stored as a full path, because injectedOpenFailure compares with full paths.
    f.opens.push_back({Paths::full(windowsPath), error, count});
}

void setDiskSpace(uint64_t bytes) {
    auto& f = QvWin32::faults();
    std::lock_guard<std::mutex> guard(f.lock);
    f.limited = true;
    f.space = bytes;
}

size_t openHandles() {
    std::lock_guard<std::mutex> guard(QvWin32::OpenFiles::lock());
    return QvWin32::OpenFiles::count();
}

std::vector<Opened> opened() {
    auto& f = QvWin32::faults();
    std::lock_guard<std::mutex> guard(f.lock);
    return f.opened;
}

// Clears faults and the log only; the registry of open handles stays, as its files are still open.
void reset() {
    auto& f = QvWin32::faults();
    std::lock_guard<std::mutex> guard(f.lock);
    f.opens.clear();
    f.opened.clear();
    f.limited = false;
    f.space = 0;
}

} // namespace QvPlatform::Files
