// Memory status: the host's physical memory and a Windows x64 address space (128 TiB), with the
// available amounts settable by tests (the host's would never look low).
#include "ProcText.h"
#include "qvplatform/Immortal.h"
#include "qvplatform/Identity.h"
#include "sysinfoapi.h"
#include "winbase.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <sys/sysinfo.h>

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

// MemAvailable from /proc/meminfo, in bytes (0 when unknown).
uint64_t hostAvailable() {
    const std::string text = QvWin32::procText("/proc/meminfo");
    const size_t at = text.find("MemAvailable:");
    return at == std::string::npos ? 0 : std::strtoull(text.c_str() + at + 13, nullptr, 10) * 1024;
}

uint64_t processVirtualSize() {
    const std::string text = QvWin32::procText("/proc/self/statm");
    return std::strtoull(text.c_str(), nullptr, 10) * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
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
    struct sysinfo info {};
    sysinfo(&info);
    uint64_t totalPhys = total ? *total : static_cast<uint64_t>(info.totalram) * info.mem_unit;
    uint64_t availPhys = phys ? *phys : hostAvailable();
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
