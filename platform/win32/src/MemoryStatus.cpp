// Memory status: the host's physical memory and a Windows x64 address space (128 TiB), with the
// available amounts settable by tests (the host's would never look low). The real figures are
// at most 10 ms old; amounts set by a test are reported from the next call on.
#include "qvplatform/Immortal.h"
#include "qvplatform/Identity.h"
#include "sysinfoapi.h"
#include "winbase.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace {

constexpr uint64_t kTotalVirtual = 0x7FFFFFFE0000ull;

struct MemoryState {
    std::mutex lock;
    std::optional<uint64_t> availPhys, availVirtual, totalPhys;
    unsigned failures = 0;
    bool failAlways = false;
};
MemoryState& state() {
    static QvPlatform::Immortal<MemoryState> s;
    return s.get();
}

// Moves on in a forked child, whose "/proc/self" is no longer the process that opened a kept
// file and whose figures are its own: kept files are opened again and kept figures read afresh.
std::atomic<unsigned> forks{0};
unsigned forkGeneration() {
    static const bool registered = [] {
        pthread_atfork(nullptr, nullptr, [] { forks.fetch_add(1, std::memory_order_relaxed); });
        return true;
    }();
    (void)registered;
    return forks.load(std::memory_order_relaxed);
}

// A /proc file kept open and read from its start at each call, its first 4 KiB as procText gives
// them: opening a /proc file costs more than reading it.
class KeptProcFile {
public:
    static constexpr size_t kSize = 4096;
    explicit KeptProcFile(const char* path) : path_(path) {}
    // The text into `buffer` (kSize + 1 bytes), ended by a zero; empty when it cannot be read.
    const char* text(char* buffer) {
        std::lock_guard<std::mutex> guard(lock_);
        const unsigned generation = forkGeneration();
        if (fd_ < 0 || generation != generation_) {
            if (fd_ >= 0)
                ::close(fd_);
            fd_ = ::open(path_, O_RDONLY | O_CLOEXEC);
            generation_ = generation;
        }
        const ssize_t n = fd_ < 0 ? -1 : ::pread(fd_, buffer, kSize, 0);
        buffer[n > 0 ? n : 0] = 0;
        return buffer;
    }

private:
    const char* path_;
    std::mutex lock_;
    int fd_ = -1;
    unsigned generation_ = 0;
};

// A figure of the host or the process read at most once every kRefreshNs (10 ms), at once again
// in a forked child and after `forget`: layouts ask for the memory status once a page, and each
// read is a system call or more, while a low-memory test needs no fresher figure.
constexpr long kRefreshNs = 10'000'000;

template <class T> class RecentFigure {
public:
    explicit RecentFigure(T (*read)()) : read_(read) {}
    T get() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        const unsigned generation = forkGeneration();
        std::lock_guard<std::mutex> guard(lock_);
        const long long sinceNs =
            (now.tv_sec - readAt_.tv_sec) * 1'000'000'000LL + (now.tv_nsec - readAt_.tv_nsec);
        if (!known_ || generation != generation_ || sinceNs >= kRefreshNs || sinceNs < 0) {
            value_ = read_();
            readAt_ = now;
            generation_ = generation;
            known_ = true;
        }
        return value_;
    }
    void forget() {
        std::lock_guard<std::mutex> guard(lock_);
        known_ = false;
    }

private:
    T (*read_)();
    std::mutex lock_;
    T value_{};
    bool known_ = false;
    unsigned generation_ = 0;
    timespec readAt_{};
};

// The host's physical figures: building /proc/meminfo costs several microseconds.
struct HostMemory {
    struct sysinfo info {};
    uint64_t available = 0; // MemAvailable, in bytes; 0 when unknown
};

HostMemory readHostMemory() {
    static QvPlatform::Immortal<KeptProcFile> meminfo("/proc/meminfo");
    HostMemory host;
    sysinfo(&host.info);
    char buffer[KeptProcFile::kSize + 1];
    const char* at = std::strstr(meminfo.get().text(buffer), "MemAvailable:");
    host.available = at ? std::strtoull(at + 13, nullptr, 10) * 1024 : 0;
    return host;
}

uint64_t readProcessVirtualSize() {
    static QvPlatform::Immortal<KeptProcFile> statm("/proc/self/statm");
    char buffer[KeptProcFile::kSize + 1];
    return std::strtoull(statm.get().text(buffer), nullptr, 10) *
           static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

struct RecentFigures {
    RecentFigure<HostMemory> host{readHostMemory};
    RecentFigure<uint64_t> processVirtualSize{readProcessVirtualSize};
};
RecentFigures& recent() {
    static QvPlatform::Immortal<RecentFigures> figures;
    return figures.get();
}

} // namespace

namespace QvPlatform::Memory {

void setAvailable(uint64_t physical, uint64_t virtualMemory) {
    std::lock_guard<std::mutex> lock(state().lock);
    state().availPhys = physical;
    state().availVirtual = virtualMemory;
}

void setTotalPhysical(uint64_t bytes) {
    std::lock_guard<std::mutex> lock(state().lock);
    state().totalPhys = bytes;
}

void failNext(unsigned count) {
    std::lock_guard<std::mutex> lock(state().lock);
    state().failures = count;
    state().failAlways = count == 0;
}

void reset() {
    std::lock_guard<std::mutex> lock(state().lock);
    state().availPhys.reset();
    state().availVirtual.reset();
    state().totalPhys.reset();
    state().failures = 0;
    state().failAlways = false;
    recent().host.forget();
    recent().processVirtualSize.forget();
}

} // namespace QvPlatform::Memory

extern "C" BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX m) {
    MemoryState& s = state();
    std::optional<uint64_t> phys, virt, total;
    {
        std::lock_guard<std::mutex> lock(s.lock);
        bool fail = s.failAlways || s.failures > 0;
        if (s.failures > 0)
            --s.failures;
        if (fail || !m || m->dwLength != sizeof(MEMORYSTATUSEX)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        phys = s.availPhys;
        virt = s.availVirtual;
        total = s.totalPhys;
    }
    const HostMemory host = recent().host.get();
    const struct sysinfo& info = host.info;
    uint64_t totalPhys = total ? *total : static_cast<uint64_t>(info.totalram) * info.mem_unit;
    uint64_t availPhys = phys ? *phys : host.available;
    if (!phys && availPhys == 0)
        availPhys = static_cast<uint64_t>(info.freeram) * info.mem_unit;
    m->ullTotalPhys = totalPhys;
    m->ullAvailPhys = availPhys;
    m->dwMemoryLoad =
        totalPhys && availPhys <= totalPhys ? static_cast<DWORD>(100 - availPhys * 100 / totalPhys) : 0;
    m->ullTotalPageFile = totalPhys + static_cast<uint64_t>(info.totalswap) * info.mem_unit;
    m->ullAvailPageFile = availPhys + static_cast<uint64_t>(info.freeswap) * info.mem_unit;
    m->ullTotalVirtual = kTotalVirtual;
    m->ullAvailVirtual = virt ? *virt : kTotalVirtual - recent().processVirtualSize.get() % kTotalVirtual;
    m->ullAvailExtendedVirtual = 0;
    return TRUE;
}
