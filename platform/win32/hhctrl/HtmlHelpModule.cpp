// The HTML Help library "hhctrl.ocx": its one entry point, served by the stand-in.
#include "htmlhelp.h"
#include "qvplatform/HtmlHelp.h"

extern "C" HWND WINAPI HtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data) {
    return QvPlatform::HtmlHelp::call(caller, file, command, data);
}
