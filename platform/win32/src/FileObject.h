// Open files: the kernel object behind a file handle, and the process's registry of open files
// that enforces share modes and deletes delete-on-close files with their last handle.
#pragma once
#include "KernelObject.h"
#include "qvplatform.h"
#include "windows.h"

#include <mutex>
#include <string>
#include <sys/stat.h>

namespace QvWin32 {

struct FileKey {
    dev_t dev;
    ino_t ino;
    bool operator<(const FileKey& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
};

inline FileKey keyOf(const struct stat& st) {
    return FileKey{st.st_dev, st.st_ino};
}

class FileObject : public KernelObject {
public:
    FileObject(int fd, FileKey key, std::string hostPath, DWORD access, DWORD share, bool deleteOnClose);
    ~FileObject() override;
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    bool canRead() const;
    bool canWrite() const;
    int fd() const { return fd_; }
    const FileKey& key() const { return key_; }
    std::string hostPath() const;

private:
    int fd_;
    FileKey key_;
    friend class OpenFiles;
    std::string path_;
    DWORD access_;
    DWORD share_;
    bool deleteOnClose_;
};

// All members but lock() expect the lock to be held.
class OpenFiles {
public:
    static std::mutex& lock();
    // ERROR_SUCCESS, or ERROR_SHARING_VIOLATION when the open handles of the file and a new one
    // with `access` (DELETE counting as a wish to delete) and `share` exclude each other.
    static DWORD checkShare(const FileKey& key, DWORD access, DWORD share);
    static void add(FileObject* file);
    static void remove(FileObject* file);
    // The file was renamed: handles and a pending delete follow it.
    static void renamed(const FileKey& key, const std::string& newPath);
    static size_t count();
    // The end of the process closes its handles: the files marked delete-on-close go with them.
    static void removeDeletePending();

private:
    // Unlinks the file's name, only if it still leads to that file.
    static void unlinkIfStill(const FileObject& file);
};

// The permission bits of a file created with `attributes`: those of its descriptor's list, else
// `fallback`.
mode_t creationModeOf(const SECURITY_ATTRIBUTES* attributes, mode_t fallback);

// Records a CreateFileW that got past its checks (qvplatform/Files.h).
void recordOpen(const std::wstring& fullWindowsPath, DWORD access, DWORD disposition);
// Injected failures (qvplatform/Files.h).
DWORD injectedOpenFailure(const std::wstring& fullWindowsPath);
// How many of `wanted` bytes a write may still put on disk.
size_t diskSpaceFor(size_t wanted);

// The Windows error for an errno of a call on `hostPath` (ENOENT tells file from folder).
DWORD errorFromErrno(int error, const std::string& hostPath);
// Attributes and times of a host file as Windows reports them.
DWORD attributesOf(const struct stat& st);
// The attributes of the entry at hostPath whose (followed) status is st: a symbolic link is
// reported as a reparse point, as Windows reports links and junctions.
DWORD attributesOf(const std::string& hostPath, const struct stat& st);
FILETIME fileTimeOf(const struct timespec& ts);
FILETIME creationTimeOf(const std::string& hostPath, const struct stat& st);

} // namespace QvWin32
