// Test control of the HTML Help stand-in ("hhctrl.ocx"): the calls it was given, its help windows
// (one per opened file, in the window manager), and switches for its failures. A missing library
// is QvPlatform::Libraries::setMissing(L"hhctrl.ocx").
#pragma once
#include "windef.h"

#include <string>
#include <vector>

namespace QvPlatform::HtmlHelp {

struct Call {
    HWND caller;
    std::wstring file;
    UINT command;
    DWORD_PTR data;
};
// Every call, in order, failed ones included.
std::vector<Call> calls();

// The help windows open now, oldest first, and the file and context each one shows.
std::vector<HWND> windows();
std::wstring fileOf(HWND helpWindow);
DWORD_PTR contextOf(HWND helpWindow);

// Opening a file gives no window (as when the help viewer fails).
void setNoWindow(bool on);
// The user closes every help window with its close box (dispatched at once on this thread).
void closeByUser();
// Forgets the calls and the switches (the windows go with the window manager's reset).
void reset();

// The stand-in's HtmlHelpW, which the library exports.
HWND call(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data);

} // namespace QvPlatform::HtmlHelp
