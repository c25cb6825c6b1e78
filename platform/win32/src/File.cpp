// CreateFileW and the calls on an open file handle.
#include "FolderIndex.h"
#include "FileObject.h"
#include "FolderPrivacy.h"
#include "Utf.h"

#include "fileapi.h"
#include "qvplatform/Integrity.h"
#include "qvplatform/Paths.h"
#include "qvplatform/StateFile.h"

#include <optional>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QvWin32 {
namespace {

HANDLE fail(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

BOOL failed(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Characters Windows refuses in file names (a drive's colon aside).
bool validName(const std::wstring& full) {
    for (size_t i = full[1] == L':' ? 2 : 0; i < full.size(); ++i) {
        wchar_t c = full[i];
        if (c < 0x20 || c == L'<' || c == L'>' || c == L':' || c == L'"' || c == L'|' || c == L'?' ||
            c == L'*')
            return false;
    }
    return true;
}

// Whether the path's last part names a device: CON, PRN, AUX, NUL, COM1 to COM9 or LPT1 to LPT9,
// in any case, with any extension, blanks before it or a colon after it ("nul.txt", "LPT1:").
bool namesDevice(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring part = slash == std::wstring::npos ? path : path.substr(slash + 1);
    if (!part.empty() && part.back() == L':')
        part.pop_back();
    while (!part.empty() && (part.back() == L'.' || part.back() == L' '))
        part.pop_back();
    std::wstring stem = part.substr(0, part.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    for (wchar_t& c : stem)
        c = (c >= L'a' && c <= L'z') ? wchar_t(c - L'a' + L'A') : c;
    if (stem == L"CON" || stem == L"PRN" || stem == L"AUX" || stem == L"NUL")
        return true;
    return stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")) && stem[3] >= L'1' &&
           stem[3] <= L'9';
}

// A device the stand-in has none of: opened as the host's null device, so nothing is kept and no
// ordinary file is made of its name.
HANDLE openDevice(DWORD access, DWORD share) {
    int fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return fail(ERROR_FILE_NOT_FOUND);
    struct stat st {};
    fstat(fd, &st);
    auto file = std::make_shared<FileObject>(fd, keyOf(st), "/dev/null", access, share, false);
    OpenFiles::add(file.get());
    SetLastError(ERROR_SUCCESS);
    return HandleTable::insert(file);
}

bool writeAccess(DWORD access) {
    return access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA);
}

std::shared_ptr<FileObject> fileOf(HANDLE h) {
    return HandleTable::get<FileObject>(h);
}

// The file behind a handle opened for writing; null with the last error set otherwise.
std::shared_ptr<FileObject> writableFileOf(HANDLE h) {
    auto f = fileOf(h);
    if (f && !f->canWrite()) {
        failed(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return f;
}

// Moves to an OVERLAPPED's offset; false at or past the end for a read.
bool seekOverlapped(int fd, const OVERLAPPED* ov, bool forRead) {
    off_t offset = static_cast<off_t>((static_cast<uint64_t>(ov->OffsetHigh) << 32) | ov->Offset);
    struct stat st {};
    if (forRead && fstat(fd, &st) == 0 && offset >= st.st_size)
        return false;
    return lseek(fd, offset, SEEK_SET) >= 0;
}

BOOL seek(HANDLE file, int64_t distance, DWORD method, int64_t& position) {
    auto f = fileOf(file);
    if (!f)
        return FALSE;
    int whence = method == FILE_BEGIN     ? SEEK_SET
                 : method == FILE_CURRENT ? SEEK_CUR
                 : method == FILE_END     ? SEEK_END
                                          : -1;
    if (whence < 0)
        return failed(ERROR_INVALID_PARAMETER);
    off_t base = 0;
    if (whence == SEEK_CUR)
        base = lseek(f->fd(), 0, SEEK_CUR);
    else if (whence == SEEK_END) {
        struct stat st {};
        fstat(f->fd(), &st);
        base = st.st_size;
    }
    if (static_cast<int64_t>(base) + distance < 0)
        return failed(ERROR_NEGATIVE_SEEK);
    off_t r = lseek(f->fd(), base + distance, SEEK_SET);
    if (r < 0)
        return failed(errorFromErrno(errno, f->hostPath()));
    position = r;
    return TRUE;
}

// The file of a read or write, checked for the access it needs and moved to an OVERLAPPED's
// offset; null (with the last error set) when the transfer cannot start.
std::shared_ptr<FileObject> prepareTransfer(HANDLE file, bool write, LPDWORD count, const OVERLAPPED* ov) {
    if (count)
        *count = 0;
    auto f = fileOf(file);
    if (!f)
        return nullptr;
    if (!(write ? f->canWrite() : f->canRead())) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (ov && !seekOverlapped(f->fd(), ov, !write)) {
        SetLastError(write ? ERROR_INVALID_PARAMETER : ERROR_HANDLE_EOF);
        return nullptr;
    }
    return f;
}

// Reads or writes `length` bytes in as many calls as it takes: the count done in `total`, and
// the errno that stopped it (0 when all was done or the end of the file came first).
template <class Op> int transfer(Op op, DWORD length, DWORD& total) {
    total = 0;
    while (total < length) {
        ssize_t n = op(total, length - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        total += static_cast<DWORD>(n);
    }
    return 0;
}

timespec toTimespec(const FILETIME* ft) {
    if (!ft)
        return timespec{0, UTIME_OMIT};
    int64_t v = static_cast<int64_t>((static_cast<uint64_t>(ft->dwHighDateTime) << 32) | ft->dwLowDateTime) -
                static_cast<int64_t>(QvPlatform::Clock::kUnixEpochAsFileTime);
    int64_t seconds = v >= 0 ? v / 10000000 : -((-v + 9999999) / 10000000);
    return timespec{static_cast<time_t>(seconds), static_cast<long>((v - seconds * 10000000) * 100)};
}

} // namespace
} // namespace QvWin32

using namespace QvWin32;

extern "C" HANDLE CreateFileW(LPCWSTR fileName, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                              DWORD disposition, DWORD flags, HANDLE) {
    if (!fileName || !*fileName)
        return fail(ERROR_PATH_NOT_FOUND);
    if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING ||
        (disposition == TRUNCATE_EXISTING && !writeAccess(access)))
        return fail(ERROR_INVALID_PARAMETER);
    if (namesDevice(fileName))
        return openDevice(access, share);
    std::wstring full = QvPlatform::Paths::full(fileName);
    if (!validName(full))
        return fail(ERROR_INVALID_NAME);
    const bool mayCreate = disposition != OPEN_EXISTING && disposition != TRUNCATE_EXISTING;
    full = QvPlatform::Integrity::divertedPath(full, writeAccess(access) && mayCreate);
    if (DWORD injected = injectedOpenFailure(full))
        return fail(injected);
    recordOpen(full, access, disposition);
    std::string host = QvPlatform::Paths::toHost(full);
    const bool deleteOnClose = flags & FILE_FLAG_DELETE_ON_CLOSE;

    std::unique_lock<std::mutex> guard(OpenFiles::lock());
    struct stat st {};
    bool exists = stat(host.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return fail(errorFromErrno(errno, host));
    if (!exists && (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING))
        return fail(errorFromErrno(ENOENT, host));
    if (!exists && errorFromErrno(ENOENT, host) == ERROR_PATH_NOT_FOUND)
        return fail(ERROR_PATH_NOT_FOUND);
    bool truncate = exists && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING);
    int oflags = O_CLOEXEC;
    if (exists) {
        if (disposition == CREATE_NEW)
            return fail(ERROR_FILE_EXISTS);
        if (S_ISDIR(st.st_mode)) {
            if (!(flags & FILE_FLAG_BACKUP_SEMANTICS) || writeAccess(access) || truncate)
                return fail(ERROR_ACCESS_DENIED);
            oflags |= O_DIRECTORY;
        }
        bool readOnly = !(st.st_mode & S_IWUSR);
        if (readOnly && (writeAccess(access) || truncate || deleteOnClose))
            return fail(ERROR_ACCESS_DENIED);
        if (DWORD e = OpenFiles::checkShare(keyOf(st), deleteOnClose ? access | DELETE : access, share))
            return fail(e);
    }
    oflags |= (writeAccess(access) || truncate) ? O_RDWR : O_RDONLY;
    if (!exists)
        oflags |= O_CREAT | O_EXCL;
    if (truncate)
        oflags |= O_TRUNC;
    if ((access & FILE_APPEND_DATA) && !(access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA)))
        oflags |= O_APPEND;
    if (flags & FILE_FLAG_WRITE_THROUGH)
        oflags |= O_DSYNC;
    // The mode counts only for a file this call makes.
    const mode_t mode =
        exists
            ? 0
            : creationModeOf(security, inheritedMode(host, (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666));
    std::optional<QvWin32::NewEntry> entry;
    if (!exists)
        entry.emplace(host);
    int fd = ::open(host.c_str(), oflags, mode);
    if (fd < 0)
        return fail(errno == EEXIST ? ERROR_FILE_EXISTS : errorFromErrno(errno, host));
    if (entry)
        entry->made();
    fstat(fd, &st);
    auto file = std::make_shared<FileObject>(fd, keyOf(st), host, access, share, deleteOnClose);
    OpenFiles::add(file.get());
    guard.unlock();
    HANDLE h = HandleTable::insert(file);
    SetLastError(exists && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                        : ERROR_SUCCESS);
    return h;
}

extern "C" BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD bytesRead,
                         LPOVERLAPPED overlapped) {
    auto f = prepareTransfer(file, false, bytesRead, overlapped);
    if (!f)
        return FALSE;
    auto* p = static_cast<char*>(buffer);
    DWORD total = 0;
    int error =
        transfer([&](DWORD done, DWORD left) { return ::read(f->fd(), p + done, left); }, toRead, total);
    if (bytesRead)
        *bytesRead = total;
    if (error)
        return failed(error == EISDIR ? ERROR_INVALID_FUNCTION : errorFromErrno(error, f->hostPath()));
    return TRUE;
}

extern "C" BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD bytesWritten,
                          LPOVERLAPPED overlapped) {
    auto f = prepareTransfer(file, true, bytesWritten, overlapped);
    if (!f)
        return FALSE;
    size_t granted = diskSpaceFor(toWrite);
    const auto* p = static_cast<const char*>(buffer);
    DWORD total = 0;
    int error = transfer([&](DWORD done, DWORD left) { return ::write(f->fd(), p + done, left); },
                         static_cast<DWORD>(granted), total);
    if (bytesWritten)
        *bytesWritten = total;
    if (error)
        return failed(errorFromErrno(error, f->hostPath()));
    if (total < toWrite)
        return failed(ERROR_DISK_FULL);
    return TRUE;
}

extern "C" DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method) {
    int64_t move =
        distanceHigh
            ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                   static_cast<uint32_t>(distance))
            : distance;
    int64_t position = 0;
    if (!seek(file, move, method, position))
        return INVALID_SET_FILE_POINTER;
    if (!distanceHigh && position > 0xFFFFFFFFll) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh)
        *distanceHigh = static_cast<LONG>(position >> 32);
    DWORD low = static_cast<DWORD>(position);
    if (low == INVALID_SET_FILE_POINTER)
        SetLastError(NO_ERROR);
    return low;
}

extern "C" BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition,
                                 DWORD method) {
    int64_t position = 0;
    if (!seek(file, distance.QuadPart, method, position))
        return FALSE;
    if (newPosition)
        newPosition->QuadPart = position;
    return TRUE;
}

extern "C" BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size) {
    auto f = fileOf(file);
    if (!f)
        return FALSE;
    struct stat st {};
    if (fstat(f->fd(), &st) != 0)
        return failed(errorFromErrno(errno, f->hostPath()));
    size->QuadPart = st.st_size;
    return TRUE;
}

extern "C" DWORD GetFileSize(HANDLE file, LPDWORD high) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size))
        return INVALID_FILE_SIZE;
    if (high)
        *high = static_cast<DWORD>(static_cast<uint64_t>(size.QuadPart) >> 32);
    DWORD low = static_cast<DWORD>(size.QuadPart);
    if (low == INVALID_FILE_SIZE)
        SetLastError(NO_ERROR);
    return low;
}

extern "C" BOOL SetEndOfFile(HANDLE file) {
    auto f = writableFileOf(file);
    if (!f)
        return FALSE;
    off_t position = lseek(f->fd(), 0, SEEK_CUR);
    if (position < 0 || ftruncate(f->fd(), position) != 0)
        return failed(errorFromErrno(errno, f->hostPath()));
    return TRUE;
}

extern "C" BOOL FlushFileBuffers(HANDLE file) {
    auto f = writableFileOf(file);
    if (!f)
        return FALSE;
    QvPlatform::StateFile::countFlush(f->hostPath());
    if (fsync(f->fd()) != 0)
        return failed(errorFromErrno(errno, f->hostPath()));
    return TRUE;
}

extern "C" BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME access, LPFILETIME write) {
    auto f = fileOf(file);
    if (!f)
        return FALSE;
    struct stat st {};
    if (fstat(f->fd(), &st) != 0)
        return failed(errorFromErrno(errno, f->hostPath()));
    if (creation)
        *creation = creationTimeOf(f->hostPath(), st);
    if (access)
        *access = fileTimeOf(st.st_atim);
    if (write)
        *write = fileTimeOf(st.st_mtim);
    return TRUE;
}

extern "C" BOOL SetFileTime(HANDLE file, const FILETIME*, const FILETIME* access, const FILETIME* write) {
    auto f = writableFileOf(file);
    if (!f)
        return FALSE;
    timespec times[2] = {toTimespec(access), toTimespec(write)};
    if (futimens(f->fd(), times) != 0)
        return failed(errorFromErrno(errno, f->hostPath()));
    return TRUE;
}

extern "C" DWORD GetFinalPathNameByHandleW(HANDLE file, LPWSTR path, DWORD size, DWORD) {
    auto f = fileOf(file);
    if (!f)
        return 0;
    std::wstring name = L"\\\\?\\" + QvPlatform::Paths::toWindows(f->hostPath());
    return copyOut(name, path, size);
}
