// Memory status: the host's physical memory and a Windows x64 address space (128 TiB), with the
// available amounts settable by tests (the host's would never look low).
#include "qvplatform/Immortal.h"
#include "qvplatform/Identity.h"
#include "sysinfoapi.h"
#include "winbase.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <optional>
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

// A /proc file kept open and read from its start at each call, its first 4 KiB as procText gives
// them: opening a /proc file costs more than reading it, and layouts ask for the memory status
// once a page. A forked child opens its own, since "/proc/self" names the process that opened it.
class KeptProcFile {
public:
    static constexpr size_t kSize = 4096;
    explicit KeptProcFile(const char* path) : path_(path) {}
    // The text into `buffer` (kSize + 1 bytes), ended by a zero; empty when it cannot be read.
    const char* text(char* buffer) {
        std::lock_guard<std::mutex> guard(lock_);
        const pid_t pid = ::getpid();
        if (fd_ < 0 || pid != pid_) {
            if (fd_ >= 0)
                ::close(fd_);
            fd_ = ::open(path_, O_RDONLY | O_CLOEXEC);
            pid_ = pid;
        }
        const ssize_t n = fd_ < 0 ? -1 : ::pread(fd_, buffer, kSize, 0);
        buffer[n > 0 ? n : 0] = 0;
        return buffer;
    }

private:
    const char* path_;
    std::mutex lock_;
    int fd_ = -1;
    pid_t pid_ = 0;
};

// The host's physical figures, read at most once every kHostRefreshNs (10 ms): the host's memory moves on
// its own between any two calls, and building /proc/meminfo costs several microseconds.
struct HostMemory {
    struct sysinfo info {};
    uint64_t available = 0; // MemAvailable, in bytes; 0 when unknown
};
constexpr long kHostRefreshNs = 10'000'000;

HostMemory hostMemory() {
    static QvPlatform::Immortal<KeptProcFile> meminfo("/proc/meminfo");
    static std::mutex lock;
    static HostMemory last;
    static bool known = false;
    static timespec readAt{};
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    std::lock_guard<std::mutex> guard(lock);
    const long long sinceNs = (now.tv_sec - readAt.tv_sec) * 1'000'000'000LL + (now.tv_nsec - readAt.tv_nsec);
    if (!known || sinceNs >= kHostRefreshNs || sinceNs < 0) {
        sysinfo(&last.info);
        char buffer[KeptProcFile::kSize + 1];
        const char* at = std::strstr(meminfo.get().text(buffer), "MemAvailable:");
        last.available = at ? std::strtoull(at + 13, nullptr, 10) * 1024 : 0;
        readAt = now;
        known = true;
    }
    return last;
}

uint64_t processVirtualSize() {
    static QvPlatform::Immortal<KeptProcFile> statm("/proc/self/statm");
    char buffer[KeptProcFile::kSize + 1];
    return std::strtoull(statm.get().text(buffer), nullptr, 10) *
           static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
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
    const HostMemory host = hostMemory();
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
    m->ullAvailVirtual = virt ? *virt : kTotalVirtual - processVirtualSize() % kTotalVirtual;
    m->ullAvailExtendedVirtual = 0;
    return TRUE;
}
