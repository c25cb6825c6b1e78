// The version of Windows the stand-in reports: a settable value.
#include "qvplatform/Identity.h"
#include "sysinfoapi.h"
#include "winbase.h"
#include "winerror.h"

#include "qvplatform/Immortal.h"

#include <cstring>
#include <mutex>

namespace {

struct Version {
    uint32_t major, minor, build;
};
constexpr Version kStarting{10, 0, 19045};

struct Current {
    std::mutex lock;
    Version version = kStarting;
};

Current& current() {
    static QvPlatform::Immortal<Current> c;
    return c.get();
}

void set(const Version& v) {
    std::lock_guard<std::mutex> guard(current().lock);
    current().version = v;
}

Version get() {
    std::lock_guard<std::mutex> guard(current().lock);
    return current().version;
}

} // namespace

namespace QvPlatform::Version {
void setWindowsVersion(uint32_t major, uint32_t minor, uint32_t build) {
    set(::Version{major, minor, build});
}
void reset() {
    set(kStarting);
}
} // namespace QvPlatform::Version

extern "C" BOOL GetVersionExW(LPOSVERSIONINFOW info) {
    if (!info || (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW) &&
                  info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXW))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD size = info->dwOSVersionInfoSize;
    const ::Version v = get();
    std::memset(info, 0, size);
    info->dwOSVersionInfoSize = size;
    info->dwMajorVersion = v.major;
    info->dwMinorVersion = v.minor;
    info->dwBuildNumber = v.build;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    return TRUE;
}
