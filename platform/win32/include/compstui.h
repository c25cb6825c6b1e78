// The common property-sheet records of printer drivers: the call record the print core hands a
// UI plug-in's sheet slots (reason, the sheet's handle and callback, the initialisation
// parameter, the result) and the plug-in's own sheet parameter record it points to.
#pragma once
#include "windows.h"

#include <cstddef>

// The callback through which a driver adds its pages to the sheet the print system owns:
// (sheet handle, function code, first parameter, second parameter).
typedef LONG_PTR(CALLBACK* PFNCOMPROPSHEET)(HANDLE sheet, UINT function, LPARAM first, LPARAM second);

// Why the print core calls a sheet slot.
#define PROPSHEETUI_REASON_INIT 0
#define PROPSHEETUI_REASON_GET_INFO_HEADER 1
#define PROPSHEETUI_REASON_DESTROY 2
#define PROPSHEETUI_REASON_SET_RESULT 3
#define PROPSHEETUI_REASON_GET_ICON 4
#define PROPSHEETUI_REASON_BEFORE_INIT 5

// The sheet's answer to the print core.
#define CPSUI_CANCEL 0
#define CPSUI_OK 1

// Function codes of the sheet callback: add a page (first parameter a PROPSHEETPAGEW, the page's
// handle returned), the start page (a page handle), a page's result (a page handle, the result).
#define CPSFUNC_ADD_PROPSHEETPAGEW 1
#define CPSFUNC_SET_HSTARTPAGE 7
#define CPSFUNC_SET_RESULT 9

// What a page finds right behind its PROPSHEETPAGEW (at the record's address plus its dwSize)
// when the print system's sheet creates it: the sheet, the page's own handle in it, the callback.
typedef struct _PSPINFO {
    WORD cbSize;
    WORD wReserved;
    HANDLE hComPropSheet;
    HANDLE hCPSUIPage;
    PFNCOMPROPSHEET pfnComPropSheet;
} PSPINFO, *PPSPINFO;

typedef struct _PROPSHEETUI_INFO {
    WORD cbSize;
    WORD Version;
    WORD Flags;
    WORD Reason;
    HANDLE hComPropSheet;
    PFNCOMPROPSHEET pfnComPropSheet;
    LPARAM lParamInit;
    ULONG_PTR UserData;
    ULONG_PTR Result;
} PROPSHEETUI_INFO, *PPROPSHEETUI_INFO;

struct _OEMUIOBJ;
typedef struct _OEMUIOBJ* POEMUIOBJ;

// What `lParamInit` points to for a UI plug-in: the printer, the caller's public DEVMODE and the
// plug-in's private block inside it.
typedef struct _OEMUIPSPARAM {
    DWORD cbSize;
    POEMUIOBJ poemuiobj;
    HANDLE hPrinter;
    PWSTR pPrinterName;
    HANDLE hModule;
    HANDLE hOEMHeap;
    PDEVMODEW pPublicDM;
    PVOID pOEMDM;
    PVOID pOEMUserData;
    DWORD dwFlags;
    PVOID pOemEntry;
} OEMUIPSPARAM, *POEMUIPSPARAM;

static_assert(sizeof(PROPSHEETUI_INFO) == 48, "the print core's call record");
static_assert(sizeof(PSPINFO) == 32 && offsetof(PSPINFO, hComPropSheet) == 8 &&
                  offsetof(PSPINFO, hCPSUIPage) == 16 && offsetof(PSPINFO, pfnComPropSheet) == 24,
              "the page's sheet record");
static_assert(sizeof(OEMUIPSPARAM) == 88, "the plug-in's sheet parameter record");
