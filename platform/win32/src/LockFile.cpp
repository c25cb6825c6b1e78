#include "LockFile.h"

#include "qvplatform.h"
#include "winbase.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace QvWin32 {

uint64_t nameHash(const std::wstring& name) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (wchar_t c : name) {
        for (int shift = 0; shift < 16; shift += 8) {
            h ^= (static_cast<uint32_t>(c) >> shift) & 0xFF;
            h *= 0x100000001b3ull;
        }
    }
    return h;
}

std::unique_ptr<LockFile> LockFile::open(const std::wstring& name) {
    std::string dir = QvPlatform::root() + "/kernel-objects";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    char file[40];
    std::snprintf(file, sizeof file, "/mutex-%016llx.lock", static_cast<unsigned long long>(nameHash(name)));
    auto lock = std::make_unique<LockFile>(dir + file);
    if (!lock->reopen()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return lock;
}

LockFile::LockFile(std::string path) : path_(std::move(path)) {}

LockFile::~LockFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

// A child made by fork shares the parent's open file and so its lock: it opens its own.
bool LockFile::reopen() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    pid_ = ::getpid();
    return fd_ >= 0;
}

std::optional<bool> LockFile::tryLock() {
    if (pid_ != ::getpid() && !reopen())
        return std::nullopt;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0)
        return std::nullopt;
    char mark = '0';
    bool abandoned = ::pread(fd_, &mark, 1, 0) == 1 && mark == '1';
    mark = '1';
    if (::pwrite(fd_, &mark, 1, 0) != 1) {
        // Without the mark a death would go unnoticed; the lock itself still holds.
    }
    return abandoned;
}

void LockFile::unlock(bool abandoned) {
    if (!abandoned) {
        char mark = '0';
        if (::pwrite(fd_, &mark, 1, 0) != 1) {
            // The next holder will see an abandoned mutex: the safer mistake.
        }
    }
    ::flock(fd_, LOCK_UN);
}

} // namespace QvWin32
