// HTML Help: the entry point of the help control library "hhctrl.ocx", which callers load at
// run time (see qvplatform/HtmlHelp.h for its test control).
#pragma once
#include "windef.h"

#define HH_DISPLAY_TOPIC 0x0000
#define HH_HELP_CONTEXT 0x000F
#define HH_CLOSE_ALL 0x0012

#ifdef __cplusplus
extern "C" {
#endif

typedef HWND(WINAPI* PFN_HTMLHELPW)(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data);
HWND WINAPI HtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data);

#ifdef __cplusplus
}
#endif
