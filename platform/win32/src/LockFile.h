// The cross-process side of a named mutex: an flock on a file under the platform root whose
// name is a hash of the mutex name. The kernel drops the lock when its holder dies; the file's
// first byte says whether the holder released it ('0') or died holding it ('1').
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace QvWin32 {

// The 64-bit FNV-1a hash of a kernel object's name (its UTF-16 units, low byte first): the
// host-side name of objects that processes share.
uint64_t nameHash(const std::wstring& name);

class LockFile {
public:
    // Null (with the last error set) when the file cannot be made.
    static std::unique_ptr<LockFile> open(const std::wstring& name);
    explicit LockFile(std::string path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock without blocking: nothing when another process holds it, else whether the
    // previous holder died holding it.
    std::optional<bool> tryLock();
    // Releases the lock; `abandoned` leaves the mark of a holder that did not release.
    void unlock(bool abandoned);

private:
    bool reopen();
    std::string path_;
    int fd_ = -1;
    pid_t pid_ = 0;
};

} // namespace QvWin32
