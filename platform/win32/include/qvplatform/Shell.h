// Test control of the shell: the calls the notification area received and the icons it shows,
// the shell executions asked for, and the shell links saved.
#pragma once
#include "qvplatform/Gdi.h"
#include "shellapi.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QvPlatform::Shell {

struct NotifyCall {
    DWORD message = 0;
    NOTIFYICONDATAW data{}; // a copy of the caller's record (cbSize bytes of it)
    bool succeeded = false;
    // What data.hIcon was in the calling process: its file and size, when LoadImageW loaded it.
    std::wstring iconFile;
    int iconWidth = 0;
    int iconHeight = 0;
};

// One ShellExecuteW call; a null text is recorded as empty.
struct ExecuteCall {
    HWND owner = nullptr;
    std::wstring verb;
    std::wstring file;
    std::wstring parameters;
    std::wstring directory;
    INT show = 0;
};

std::vector<NotifyCall> notifyCalls();
std::vector<ExecuteCall> executeCalls();
// The icons shown now, each as its latest record.
std::vector<NOTIFYICONDATAW> icons();
// The notification area's calls and icons are shared by every process of the platform root;
// the shell executions are the calling process's. Forgets the icons and every recorded call.
void reset();

// An icon loaded from an icon file: the file (a full Windows path) and the chosen entry's size.
struct IconImage {
    std::wstring file;
    int width = 0;
    int height = 0;
    size_t offset = 0; // where the entry's image lies in the file, and its length
    size_t length = 0;
};
// What LoadImageW loaded as `icon`; nothing for any other handle.
std::optional<IconImage> iconImage(HICON icon);
// The entry of the icon file `bytes` nearest the size (cx, cy; 0 takes the entry's own), the
// first of equally near ones; nothing when the directory does not hold together (no entries, or
// an image outside the file). The chosen entry's file is left empty.
std::optional<IconImage> chooseIconEntry(const std::string& bytes, int cx, int cy);

// The pixels of the entry's image, 0xAARRGGBB with the top row first: a 32-bit image with its
// alpha (its mask when every alpha is 0), a 24-, 8-, 4- or 1-bit one opaque where its mask is
// clear. Nothing for an image stored as PNG, compressed, or not holding together within the
// entry; `width` and `height` give its size.
std::optional<std::vector<uint32_t>> iconEntryPixels(const std::string& bytes, const IconImage& entry,
                                                     int& width, int& height);

// The balloon the notification area shows now: the latest shown icon whose record carries a
// balloon (NIF_INFO with a title or a message), with its icon's image; nothing when none does.
std::optional<NotifyCall> shownBalloon();
// The balloon drawn through the GDI stand-in: its icon (from the icon file, when it decodes) at
// 32 x 32, the title in bold and the message below it, wrapped at words, on the info colour.
Gdi::Picture drawBalloon(const NotifyCall& balloon);

// What a shell link saved: the stand-in writes a small file of its own, read back here.
struct Link {
    std::wstring target;
    std::wstring arguments;
    std::wstring workingFolder;
    std::wstring description;
    std::wstring icon;
    int iconIndex = 0;
};
// The link saved at the Windows path; nothing when no such file holds one.
std::optional<Link> readLink(const std::wstring& path);

} // namespace QvPlatform::Shell
