// Common controls: their registration and the tooltip control.
#pragma once
#include "windef.h"
#include "winuser.h"

typedef struct tagINITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_WIN95_CLASSES 0x000000FF

#ifdef __cplusplus
extern "C" {
#endif
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);
#ifdef __cplusplus
}
#endif

// Tooltips ("tooltips_class32").
#define TOOLTIPS_CLASSW L"tooltips_class32"
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_SUBCLASS 0x0010
#define TTM_ADDTOOLW (WM_USER + 50)
#define TTM_DELTOOLW (WM_USER + 51)
#define TTM_GETTOOLCOUNT (WM_USER + 13)

// The tool record as far as the text pointer (the first version, 56 bytes).
typedef struct tagTOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPWSTR lpszText;
} TTTOOLINFOW, *LPTTTOOLINFOW;
static_assert(sizeof(TTTOOLINFOW) == 56, "x64 first-version tool record size");
