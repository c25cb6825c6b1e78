/*
 * Pumps the message queue, renders a window and writes the picture as PNG; only after a successful
 * save is the file reported, first on standard output with its size, then to DemoOutput.
 */
#include "WindowPicture.h"

#include "DemoOutput.h"

#include <qvplatform/Gdi.h>
#include <qvplatform/Windows.h>

#include <cstdio>
#include <filesystem>

bool saveWindowPicture(HWND window, const std::string& path, const std::string& label,
                       const std::string& what) {
    QvPlatform::Windows::pump();
    const QvPlatform::Gdi::Picture shot = QvPlatform::Gdi::renderWindow(window);
    if (!QvPlatform::Gdi::savePng(shot, path)) {
        std::fprintf(stderr, "qvdemo: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("  %s: %s  %d x %d\n", label.c_str(),
                std::filesystem::weakly_canonical(path).string().c_str(), shot.width, shot.height);
    DemoOutput::wrote(path, what);
    return true;
}
