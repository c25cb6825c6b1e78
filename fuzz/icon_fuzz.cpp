// Reads arbitrary bytes as an icon file: LoadImageW gives no icon, or one whose size is an entry's
// (1 to 256 pixels a side) and that DestroyIcon frees; the chosen entry's image decodes to no
// pixels or to exactly its width times its height.
#include "fuzz/support/FuzzSupport.h"

#include <qvplatform/Paths.h>
#include <qvplatform/Shell.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    const wchar_t* const path = L"C:\\fuzz\\icon.ico";
    const std::string host = QvPlatform::Paths::toHost(path);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(host).parent_path(), ec);
    std::ofstream(host, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    HICON icon = static_cast<HICON>(LoadImageW(nullptr, path, IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    if (auto entry = QvPlatform::Shell::chooseIconEntry(
            std::string(reinterpret_cast<const char*>(data), size), 16, 16)) {
        int width = 0, height = 0;
        auto pixels = QvPlatform::Shell::iconEntryPixels(
            std::string(reinterpret_cast<const char*>(data), size), *entry, width, height);
        if (pixels && (width < 1 || width > 256 || height < 1 || height > 256 ||
                       pixels->size() != static_cast<size_t>(width) * height))
            std::abort();
    }
    if (!icon)
        return 0;
    auto image = QvPlatform::Shell::iconImage(icon);
    if (!image || image->width < 1 || image->width > 256 || image->height < 1 || image->height > 256 ||
        !DestroyIcon(icon))
        std::abort();
    return 0;
}
