#include "qvplatform/StateFile.h"

#include "FileObject.h"
#include "PendingStates.h"
#include "qvplatform/Immortal.h"
#include "winerror.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace QvPlatform::StateFile {

namespace {

const char kEnd[] = "end ";

uint32_t crc32(const std::string& bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string endLine(const std::string& body) {
    size_t lines = 0;
    for (char c : body)
        lines += c == '\n';
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%zu %08x\n", kEnd, lines, crc32(body));
    return buf;
}

uint32_t lastError(const std::string& path) {
    return QvWin32::errorFromErrno(errno, path);
}

// Writes all of `bytes` to `fd` within the disk space the file stand-in allows.
uint32_t writeAll(int fd, const std::string& bytes, const std::string& path) {
    size_t allowed = QvWin32::diskSpaceFor(bytes.size());
    size_t done = 0;
    while (done < allowed) {
        ssize_t n = ::write(fd, bytes.data() + done, allowed - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastError(path);
        if (n == 0)
            return ERROR_DISK_FULL;
        done += static_cast<size_t>(n);
    }
    return allowed < bytes.size() ? ERROR_DISK_FULL : 0;
}

// A temporary file beside `path` that holds `bytes` on disk; removed unless released.
class Temporary {
public:
    explicit Temporary(const std::string& path) {
        static std::atomic<unsigned> counter{0};
        name_ = path + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
    }
    ~Temporary() {
        if (!name_.empty())
            ::unlink(name_.c_str());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Writes the bytes and, when `flush`, flushes them to disk.
    uint32_t write(const std::string& bytes, bool flush = true) {
        int fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return lastError(name_);
        uint32_t error = writeAll(fd, bytes, name_);
        if (!error && flush) {
            countFlush(name_);
            if (::fsync(fd) != 0)
                error = lastError(name_);
        }
        if (::close(fd) != 0 && !error)
            error = lastError(name_);
        return error;
    }
    uint32_t renameTo(const std::string& path) {
        if (::rename(name_.c_str(), path.c_str()) != 0)
            return lastError(path);
        countRename(path);
        name_.clear();
        return 0;
    }
    // Like renameTo for bytes not yet flushed: the new version takes the name by an exchange
    // with the version in place, which then goes with this temporary. (A rename over a file
    // makes the file system write the unflushed new version's blocks at once, so that freeing
    // them when the next version replaces it waits for the disk; an exchange leaves them
    // unwritten until the batch's end flushes the last one.) Readers see the same switch.
    uint32_t exchangeInto(const std::string& path) {
        if (::renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0)
            return errno == ENOENT || errno == EINVAL || errno == ENOSYS ? renameTo(path) : lastError(path);
        countRename(path);
        return 0;
    }

private:
    std::string name_;
};

// The process id in a temporary's name "<file>.<pid>-<n>.tmp" (or "<file>.bak.<pid>-<n>.tmp"), given
// the name without "<file>."; 0 when the name is no temporary of ours.
pid_t temporaryOwner(std::string rest) {
    const std::string suffix = ".tmp";
    if (rest.size() <= suffix.size() || rest.compare(rest.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    rest.resize(rest.size() - suffix.size());
    if (rest.compare(0, 4, "bak.") == 0)
        rest.erase(0, 4);
    size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size())
        return 0;
    for (size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9'))
            return 0;
    if (dash > 9)
        return 0;
    return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

// Removes the temporaries beside `path` that processes left when they died mid-write. Called by
// the writer that holds the file's lock; a temporary of a running process is its write going on.
void removeOrphanedTemporaries(const std::string& path) {
    size_t cut = path.find_last_of('/');
    const std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
    const std::string prefix = (cut == std::string::npos ? path : path.substr(cut + 1)) + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        pid_t owner = temporaryOwner(name.substr(prefix.size()));
        if (owner <= 0 || owner == ::getpid())
            continue;
        if (::kill(owner, 0) != 0 && errno == ESRCH)
            ::unlink((folder + "/" + name).c_str());
    }
    ::closedir(dir);
}

std::string damagedName(const std::string& path, int n) {
    return path + ".damaged-" + std::to_string(n);
}

struct ReplaceCounts {
    std::mutex lock;
    std::map<std::string, int> byFile;
    DiskCalls disk;
};
ReplaceCounts& replaceCounts() {
    static QvPlatform::Immortal<ReplaceCounts> counts;
    return counts.get();
}

void countDurableReplace(const std::string& path) {
    ReplaceCounts& counts = replaceCounts();
    std::lock_guard<std::mutex> hold(counts.lock);
    ++counts.byFile[path];
}

} // namespace

ReadResult read(const std::string& path, std::string& bytes) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    ReadResult result = ReadResult::Read;
    char buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            result = ReadResult::Failed;
        if (n <= 0)
            break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return result;
}

void flushFolder(const std::string& path) {
    size_t cut = path.find_last_of('/');
    std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    countFlush(path);
    ::fsync(fd); // the rename is done; a folder that cannot be flushed keeps it in the cache
    ::close(fd);
}

namespace {

// Flushes the file at `path` to disk: 0, else the Windows error.
uint32_t flushFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return lastError(path);
    countFlush(path);
    uint32_t error = ::fsync(fd) == 0 ? 0 : lastError(path);
    ::close(fd);
    return error;
}

// The batch's version in place: a whole file for every reader, not yet on disk.
uint32_t replaceInBatch(const std::string& path, const std::string& bytes, bool keepCopy,
                        const UnderLock& underLock) {
    // Dead writers' temporaries are looked for once a batch, before its first version of the file.
    if (!PendingStates::has(path))
        removeOrphanedTemporaries(path);
    Temporary file(path);
    if (uint32_t error = file.write(bytes, false))
        return error;
    if (uint32_t error = file.exchangeInto(path))
        return error;
    PendingStates::add(path, bytes, keepCopy, underLock);
    return 0;
}

} // namespace

uint32_t replace(const std::string& path, const std::string& bytes, const UnderLock& underLock) {
    if (underLock && PendingStates::open())
        return replaceInBatch(path, bytes, false, underLock);
    removeOrphanedTemporaries(path);
    Temporary temporary(path);
    if (uint32_t error = temporary.write(bytes))
        return error;
    if (uint32_t error = temporary.renameTo(path))
        return error;
    flushFolder(path);
    countDurableReplace(path);
    return 0;
}

uint32_t replaceKeepingCopy(const std::string& path, const std::string& bytes, const UnderLock& underLock) {
    if (underLock && PendingStates::open())
        return replaceInBatch(path, bytes, true, underLock);
    // Both versions reach the disk before either is renamed, so a full disk changes nothing.
    removeOrphanedTemporaries(path);
    Temporary file(path), copy(goodCopyOf(path));
    if (uint32_t error = file.write(bytes))
        return error;
    if (uint32_t error = copy.write(bytes))
        return error;
    if (uint32_t error = copy.renameTo(goodCopyOf(path)))
        return error;
    if (uint32_t error = file.renameTo(path))
        return error;
    flushFolder(path);
    countDurableReplace(path);
    return 0;
}

uint32_t settle(const std::string& path, const std::string& bytes, bool keepCopy) {
    std::string now;
    if (read(path, now) != ReadResult::Read || now != bytes)
        return 0;
    // The good copy is written and flushed while the file is flushed: the disk commits both at
    // once, and the copy takes its name only when both are on disk.
    std::optional<Temporary> copy;
    uint32_t copyError = 0;
    std::thread copyWriter;
    struct Joiner {
        std::thread& thread;
        ~Joiner() {
            if (thread.joinable())
                thread.join();
        }
    } joiner{copyWriter};
    if (keepCopy) {
        copy.emplace(goodCopyOf(path));
        copyWriter = std::thread([&] { copyError = copy->write(bytes); });
    }
    uint32_t error = flushFile(path);
    if (copyWriter.joinable())
        copyWriter.join();
    if (error)
        return error;
    if (copy) {
        if (copyError)
            return copyError;
        if (uint32_t error = copy->renameTo(goodCopyOf(path)))
            return error;
    }
    flushFolder(path);
    countDurableReplace(path);
    return 0;
}

std::string seal(std::string body) {
    body += endLine(body);
    return body;
}

bool unseal(const std::string& text, std::string& body) {
    if (text.empty() || text.back() != '\n')
        return false;
    size_t start = text.rfind('\n', text.size() - 2);
    start = start == std::string::npos ? 0 : start + 1;
    if (text.compare(start, sizeof kEnd - 1, kEnd) != 0)
        return false;
    std::string candidate = text.substr(0, start);
    if (text.compare(start, std::string::npos, endLine(candidate)) != 0)
        return false;
    body = std::move(candidate);
    return true;
}

std::string goodCopyOf(const std::string& path) {
    return path + ".bak";
}

std::string keepDamaged(const std::string& path) {
    struct stat st {};
    for (int n = 1; n < 10000; ++n) {
        std::string name = damagedName(path, n);
        struct stat kept {};
        if (::stat(name.c_str(), &kept) == 0) {
            if (::stat(path.c_str(), &st) == 0 && kept.st_dev == st.st_dev && kept.st_ino == st.st_ino)
                return name; // this version is kept already
            continue;
        }
        if (::link(path.c_str(), name.c_str()) == 0)
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

uint32_t recover(const std::string& path, const std::function<bool(const std::string&)>& isGood) {
    std::string good;
    if (read(goodCopyOf(path), good) != ReadResult::Read || !isGood(good))
        return ERROR_FILE_NOT_FOUND;
    std::string current;
    ReadResult now = read(path, current);
    if (now == ReadResult::Failed)
        return lastError(path);
    if (now == ReadResult::Read && current != good && keepDamaged(path).empty())
        return ERROR_ACCESS_DENIED;
    return replace(path, good);
}

std::map<std::string, int> durableReplaces() {
    ReplaceCounts& counts = replaceCounts();
    std::lock_guard<std::mutex> hold(counts.lock);
    return counts.byFile;
}

void resetDurableReplaces() {
    ReplaceCounts& counts = replaceCounts();
    std::lock_guard<std::mutex> hold(counts.lock);
    counts.byFile.clear();
}

DiskCalls diskCalls() {
    ReplaceCounts& counts = replaceCounts();
    std::lock_guard<std::mutex> hold(counts.lock);
    return counts.disk;
}

void resetDiskCalls() {
    ReplaceCounts& counts = replaceCounts();
    std::lock_guard<std::mutex> hold(counts.lock);
    counts.disk = {};
}

void countRename(const std::string& path) {
    ReplaceCounts& counts = replaceCounts();
    std::lock_guard<std::mutex> hold(counts.lock);
    ++counts.disk.renames[path];
}

void countFlush(const std::string& path) {
    ReplaceCounts& counts = replaceCounts();
    std::lock_guard<std::mutex> hold(counts.lock);
    ++counts.disk.flushes[path];
}

} // namespace QvPlatform::StateFile
