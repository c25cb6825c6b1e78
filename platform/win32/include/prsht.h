// Property sheets: pages described by PROPSHEETPAGEW records, copied by CreatePropertySheetPageW,
// and the modal sheet of PropertySheetW with a tab per page and the buttons OK, Cancel, Apply Now
// and Help. Each page's dialog is made from its template when the page is first selected; the
// sheet tells the pages what happens through WM_NOTIFY with a PSHNOTIFY and reads each page's
// DWLP_MSGRESULT after it.
#pragma once
#include "windef.h"
#include "winuser.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _PSP* HPROPSHEETPAGE;
typedef struct HPALETTE__* HPALETTE;

#define PSP_DLGINDIRECT 0x00000001
#define PSP_USETITLE 0x00000008
#define PSP_HASHELP 0x00000020

typedef struct _PROPSHEETPAGEW {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    union {
        LPCWSTR pszTemplate;
        LPCDLGTEMPLATEW pResource;
    };
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszTitle;
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    void* pfnCallback;
    UINT* pcRefParent;
    LPCWSTR pszHeaderTitle;
    LPCWSTR pszHeaderSubTitle;
    HANDLE hActCtx;
    union {
        HBITMAP hbmHeader;
        LPCWSTR pszbmHeader;
    };
} PROPSHEETPAGEW, *LPPROPSHEETPAGEW;
typedef const PROPSHEETPAGEW* LPCPROPSHEETPAGEW;

#define PSH_NOAPPLYNOW 0x00000080

typedef struct _PROPSHEETHEADERW {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszCaption;
    UINT nPages;
    union {
        UINT nStartPage;
        LPCWSTR pStartPage;
    };
    union {
        LPCPROPSHEETPAGEW ppsp;
        HPROPSHEETPAGE* phpage;
    };
    void* pfnCallback;
    union {
        HBITMAP hbmWatermark;
        LPCWSTR pszbmWatermark;
    };
    HPALETTE hplWatermark;
    union {
        HBITMAP hbmHeader;
        LPCWSTR pszbmHeader;
    };
} PROPSHEETHEADERW, *LPPROPSHEETHEADERW;
typedef const PROPSHEETHEADERW* LPCPROPSHEETHEADERW;

typedef struct _PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam; // PSN_APPLY: non-zero for OK, 0 for Apply Now
} PSHNOTIFY, *LPPSHNOTIFY;

#ifdef __cplusplus
static_assert(sizeof(PROPSHEETPAGEW) == 104 && sizeof(PROPSHEETHEADERW) == 96 && sizeof(PSHNOTIFY) == 32,
              "x64 property sheet record sizes");
#endif

// Notifications of the sheet to a page.
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

// Messages to the sheet.
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_SETHEADERTITLEW (WM_USER + 126)
#define PSM_HWNDTOINDEX (WM_USER + 129)

// The sheet's buttons.
#define IDHELP 9
#define ID_APPLY_NOW 0x3021

// A copy of the record, until the sheet it was given to is destroyed (or DestroyPropertySheetPage).
HPROPSHEETPAGE CreatePropertySheetPageW(LPCPROPSHEETPAGEW page);
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);
// Runs the sheet until OK (1) or Cancel (0); -1 when it cannot be made. The pages given are
// destroyed with the sheet.
INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header);

#ifdef __cplusplus
}
#endif
