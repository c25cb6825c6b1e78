#include "RegistryHive.h"

#include "qvplatform.h"
#include "winreg.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace QvPlatform {

namespace {

std::string folderOfRoot() {
    return root() + "/registry";
}

// An exclusive lock on "<hive>.lock", held for the object's life.
class FileLock {
public:
    explicit FileLock(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FileLock() {
        if (fd_ >= 0)
            ::close(fd_); // releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

bool readWhole(const std::string& path, std::string& text, bool& missing) {
    missing = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT;
        return missing;
    }
    bool ok = true;
    text.clear();
    char buf[65536];
    while (ok) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return ok;
}

bool writeWhole(const std::string& path, const std::string& text) {
    std::string tmp = path + "." + std::to_string(::getpid()) + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(tmp.c_str());
    return ok;
}

} // namespace

std::string RegistryHive::file() const {
    return folderOfRoot() + "/" + stem_ + ".reg";
}

std::unique_ptr<RegistryTree::Key> RegistryHive::load(const std::string& path) const {
    std::string text;
    bool missing = false;
    if (!readWhole(path, text, missing))
        return nullptr;
    return missing ? std::make_unique<RegistryTree::Key>() : RegistryTree::parse(text);
}

LONG RegistryHive::read(const std::function<LONG(RegistryTree::Key&)>& fn) {
    auto tree = load(file());
    if (!tree)
        return ERROR_REGISTRY_CORRUPT;
    return fn(*tree);
}

LONG RegistryHive::update(const std::function<LONG(RegistryTree::Key&, bool& changed)>& fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string path = file();
    std::error_code ec;
    std::filesystem::create_directories(folderOfRoot(), ec);
    FileLock fileLock(folderOfRoot() + "/" + stem_ + ".lock");
    if (!fileLock.held())
        return ERROR_ACCESS_DENIED;
    auto work = load(path);
    if (!work)
        return ERROR_REGISTRY_CORRUPT;
    bool changed = false;
    LONG rc = fn(*work, changed);
    if (!changed)
        return rc;
    if (!writeWhole(path, RegistryTree::serialise(*work)))
        return ERROR_ACCESS_DENIED;
    return rc;
}

} // namespace QvPlatform
