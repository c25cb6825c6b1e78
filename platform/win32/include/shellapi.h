// The notification area.
#pragma once
#include "windef.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// The command line split by the Windows rules into one LocalAlloc block (free it with
// LocalFree): the argument pointers, then their texts. An empty line gives the program's path.
// Null, with the last error set, for a null count or when the block cannot be had.
typedef HANDLE HLOCAL;
LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* count);
HLOCAL LocalFree(HLOCAL block);

#define NIM_ADD 0x00000000
#define NIM_MODIFY 0x00000001
#define NIM_DELETE 0x00000002
#define NIM_SETFOCUS 0x00000003
#define NIM_SETVERSION 0x00000004

#define NIF_MESSAGE 0x00000001
#define NIF_ICON 0x00000002
#define NIF_TIP 0x00000004
#define NIF_STATE 0x00000008
#define NIF_INFO 0x00000010
#define NIF_GUID 0x00000020
#define NIF_REALTIME 0x00000040
#define NIF_SHOWTIP 0x00000080

#define NIIF_NONE 0x00000000
#define NIIF_INFO 0x00000001
#define NIIF_WARNING 0x00000002
#define NIIF_ERROR 0x00000003

#define NOTIFYICON_VERSION 3
#define NOTIFYICON_VERSION_4 4

typedef struct _NOTIFYICONDATAW {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    WCHAR szTip[128];
    DWORD dwState;
    DWORD dwStateMask;
    WCHAR szInfo[256];
    union {
        UINT uTimeout;
        UINT uVersion;
    };
    WCHAR szInfoTitle[64];
    DWORD dwInfoFlags;
    GUID guidItem;
    HICON hBalloonIcon;
} NOTIFYICONDATAW, *PNOTIFYICONDATAW;

#define NOTIFYICONDATAW_V2_SIZE offsetof(NOTIFYICONDATAW, guidItem)
#define NOTIFYICONDATAW_V3_SIZE offsetof(NOTIFYICONDATAW, hBalloonIcon)

// Adds, changes or removes the icon of (hWnd, uID), or of guidItem when uFlags holds NIF_GUID.
// NIM_ADD fails for an icon that exists, the other messages for one that does not. The icons and
// every call are kept in a state file under the platform root, so every process of the root sees
// them (qvplatform/Shell.h).
BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data);

// Asks the shell to carry out `verb` on `file` (a document, a program or a URL). The stand-in
// starts nothing: it records the call (qvplatform/Shell.h) and answers 42, a success (above 32).
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        INT show);

#ifdef __cplusplus
}
#endif
