// Test control of the common dialogs: what the open dialog was asked, and the user's answer,
// given from the scripted user while the dialog runs.
#pragma once
#include "windef.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace QvPlatform::CommonDialogs {

// The colour chooser's request: owner, starting colour, flags and the 16 custom colours.
struct ColourRequest {
    HWND owner = nullptr;
    COLORREF initial = 0;
    DWORD flags = 0;
    std::array<COLORREF, 16> custom{};
};
std::optional<ColourRequest> colourRequest();
// The user sets custom colour `index` (0 to 15) in the open chooser.
void setCustomColour(int index, COLORREF colour);
// Confirms `colour`, or cancels.
void chooseColour(COLORREF colour);
void cancelColour();

// A file dialog's request: which dialog, its owner, the filter's strings (description, pattern,
// ...), the start folder, the proposed name, the title, the flags, the default extension and the
// buffer's size.
struct FileRequest {
    bool save = false;
    HWND owner = nullptr;
    std::vector<std::wstring> filter;
    std::wstring folder;
    std::wstring proposed;
    std::wstring title;
    DWORD flags = 0;
    std::wstring defaultExtension;
    DWORD bufferSize = 0;
};
std::optional<FileRequest> fileRequest();
// The user names `path` (a Windows path) and presses the dialog's button. The dialog checks it
// as the real one does: with OFN_PATHMUSTEXIST its folder must exist, with OFN_FILEMUSTEXIST the
// file; a refused name leaves the dialog open (false). With OFN_OVERWRITEPROMPT an existing file
// is confirmed. A path that does not fit the buffer ends the dialog with FNERR_BUFFERTOOSMALL.
bool chooseFile(const std::wstring& path);
void cancelFile();
// The names the dialog refused so far (reset with each dialog).
std::vector<std::wstring> refusedNames();

} // namespace QvPlatform::CommonDialogs
