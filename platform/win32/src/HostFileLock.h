// An exclusive lock on a host file (made if missing), held for the object's life: the lock that
// processes sharing a state file take around reading and replacing it.
#pragma once
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace QvPlatform {

class HostFileLock {
public:
    explicit HostFileLock(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~HostFileLock() {
        if (fd_ >= 0)
            ::close(fd_); // releases the lock
    }
    HostFileLock(const HostFileLock&) = delete;
    HostFileLock& operator=(const HostFileLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace QvPlatform
