// The version of Windows the stand-in reports: a settable value.
#include "qvplatform/Identity.h"
#include "sysinfoapi.h"
#include "winbase.h"
#include "winerror.h"

#include "qvplatform/Immortal.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace {

struct Version {
    uint32_t major, minor, build;
    uint16_t servicePackMajor = 0, servicePackMinor = 0;
    std::wstring servicePack;
    uint16_t suiteMask = 0;
    uint8_t productType = VER_NT_WORKSTATION;
    // Non-zero makes GetVersionExW fail with this code instead of filling the structure.
    uint32_t error = 0;
};
// 10.0, build 19045, unless $QV_WINDOWS_VERSION ("<major>.<minor>") names another version, so a
// program that a test starts reports the version the test chose.
Version starting() {
    Version version{10, 0, 19045};
    unsigned major = 0, minor = 0;
    const char* text = std::getenv("QV_WINDOWS_VERSION");
    // Both numbers are required: "6.1" gives version 6.1 with build 0, while "10" alone matches
    // one field and leaves the default untouched.
    if (text && std::sscanf(text, "%u.%u", &major, &minor) == 2) {
        version.major = major;
        version.minor = minor;
        version.build = 0;
    }
    return version;
}

struct Current {
    std::mutex lock;
    Version version = starting();
};

Current& current() {
    static QvPlatform::Immortal<Current> c;
    return c.get();
}

// Runs fn with the lock held, so several fields change as one step for readers. fn must not call
// change() or get(), which would lock the same mutex again.
void change(const std::function<void(Version&)>& fn) {
    std::lock_guard<std::mutex> guard(current().lock);
    fn(current().version);
}

// Returns a copy made under the lock, so the caller can read all fields as one consistent state
// after the lock is gone.
Version get() {
    std::lock_guard<std::mutex> guard(current().lock);
    return current().version;
}

} // namespace

namespace QvPlatform::Version {
void setWindowsVersion(uint32_t major, uint32_t minor, uint32_t build) {
    // The leading :: picks the struct; inside this namespace the plain name Version means the
    // namespace itself.
    change([&](::Version& v) {
        v.major = major;
        v.minor = minor;
        v.build = build;
    });
}
void setServicePack(uint16_t major, uint16_t minor, const std::wstring& text) {
    change([&](::Version& v) {
        v.servicePackMajor = major;
        v.servicePackMinor = minor;
        // szCSDVersion has room for 128 units; cutting the text to 127 leaves one for the
        // terminator.
        v.servicePack = text.substr(0, 127);
    });
}
void setSuiteMask(uint16_t mask) {
    change([&](::Version& v) { v.suiteMask = mask; });
}
void setProductType(uint8_t type) {
    change([&](::Version& v) { v.productType = type; });
}
void failWith(uint32_t error) {
    change([&](::Version& v) { v.error = error; });
}
void reset() {
    // Reads the environment variable again, so the result follows its value at this moment;
    // service pack, suite mask, product type and injected error return to their defaults too.
    change([](::Version& v) { v = starting(); });
}
} // namespace QvPlatform::Version

extern "C" BOOL GetVersionExW(LPOSVERSIONINFOW info) {
    // The caller must set the size field beforehand: it is the only sign of which of the two
    // structures the pointer refers to, and so of how much may be written.
    if (!info || (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW) &&
                  info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXW))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD size = info->dwOSVersionInfoSize;
    const ::Version v = get();
    if (v.error) {
        SetLastError(v.error);
        return FALSE;
    }
    // Clears just the bytes the caller declared. The size is saved first because this wipes it,
    // and the zeros also terminate szCSDVersion, since the copy below writes no terminator.
    std::memset(info, 0, size);
    info->dwOSVersionInfoSize = size;
    info->dwMajorVersion = v.major;
    info->dwMinorVersion = v.minor;
    info->dwBuildNumber = v.build;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::copy(v.servicePack.begin(), v.servicePack.end(), info->szCSDVersion);
    // The extended structure starts with the same fields as the short one, so only the additional
    // ones remain to be filled, and only when the caller has room for them.
    if (size == sizeof(OSVERSIONINFOEXW)) {
        auto* ex = reinterpret_cast<LPOSVERSIONINFOEXW>(info);
        ex->wServicePackMajor = v.servicePackMajor;
        ex->wServicePackMinor = v.servicePackMinor;
        ex->wSuiteMask = v.suiteMask;
        ex->wProductType = v.productType;
    }
    return TRUE;
}

namespace {

std::atomic<uint32_t>& processorType() {
    static QvPlatform::Immortal<std::atomic<uint32_t>> type(uint32_t{PROCESSOR_AMD_X8664});
    return type.get();
}

} // namespace

namespace QvPlatform::SystemInfo {
void setProcessorType(uint32_t type) {
    processorType() = type;
}
void reset() {
    processorType() = PROCESSOR_AMD_X8664;
}
} // namespace QvPlatform::SystemInfo

extern "C" void GetSystemInfo(LPSYSTEM_INFO info) {
    if (!info)
        return;
    *info = SYSTEM_INFO{};
    info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
    info->dwPageSize = 4096;
    info->dwAllocationGranularity = 65536;
    info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(0x10000);
    info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(0x7FFFFFFEFFFFull);
    // hardware_concurrency() may return 0 when the count is unknown; at least one processor is
    // reported.
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    info->dwNumberOfProcessors = count;
    // One bit for each processor: 4 give (1 << 4) - 1 = 0xF. Shifting a 64-bit value by 64 is
    // undefined, so from 64 up all bits are set directly.
    info->dwActiveProcessorMask = count >= 64 ? ~DWORD_PTR{0} : (DWORD_PTR{1} << count) - 1;
    info->dwProcessorType = processorType().load();
}
