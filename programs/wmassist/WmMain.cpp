// The watermark assistant: "outline <section> <folder>" turns the request in the named section
// into "<folder>\<section>.tmp". Exit code 1 for missing arguments, a section that cannot be
// opened or mapped, a result path too long for its buffer, or a failed drawing; 0 otherwise,
// a verb other than "outline" included (which does nothing).
#include "WatermarkOutline.h"

#include "core/WatermarkOutlineRequest.h"
#include "qvplatform/FontCacheLeaks.h"
#include "qvplatform/ProgramEntry.h"

#include <windows.h>

#include <string>

namespace {

// The units the base path's buffer holds, its terminator included.
constexpr size_t kPathBuffer = 260;

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4)
        return 1;
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, argv[2]);
    if (!mapping)
        return 1;
    if (std::wstring(argv[1]) != L"outline") {
        CloseHandle(mapping);
        return 0;
    }
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, Qvist::WatermarkOutlineRequest::kSize);
    if (!view) {
        CloseHandle(mapping);
        return 1;
    }
    const std::wstring basePath = std::wstring(argv[3]) + L"\\" + argv[2];
    const bool rendered = basePath.size() < kPathBuffer &&
                          Qvist::Wmassist::renderOutline(static_cast<const uint8_t*>(view), basePath);
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    return rendered ? 0 : 1;
}

int main() {
    return QvPlatform::runWmain(wmain);
}
