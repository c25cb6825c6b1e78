// Common controls: their registration, image lists, the extended combo box, list view, progress
// bar, trackbar, up-down, date-and-time picker and tab control classes with their styles,
// messages, structures and notifications, and property sheets (prsht.h).
#pragma once
#include "prsht.h"
#include "windef.h"
#include "winuser.h"

#ifdef __cplusplus
extern "C" {
#endif

// The caller fills dwSize with sizeof of this record before the call, since the size decides
// whether it is accepted, and dwICC is an OR of the ICC_ bits below.
typedef struct tagINITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;

#define ICC_BAR_CLASSES 0x00000004
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_DATE_CLASSES 0x00000100
#define ICC_USEREX_CLASSES 0x00000200

// The classes are there from the start; the call records the request and succeeds for a
// record of the right size.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

// "msctls_progress32"
#define PROGRESS_CLASSW L"msctls_progress32"
#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04
#define PBS_MARQUEE 0x08
// Control messages are numbered from WM_USER, so a number has meaning only together with the
// window's class: WM_USER + 2 is PBM_SETPOS for a progress bar, TBM_GETRANGEMAX for a trackbar and
// CBEM_SETIMAGELIST for an extended combo box.
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
// PBM_SETRANGE packs both limits into one LPARAM as 16-bit halves; this message passes them as two
// full integers, low in wParam and high in lParam.
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)
#define PBM_SETMARQUEE (WM_USER + 10)
typedef struct {
    int iLow;
    int iHigh;
} PBRANGE, *PPBRANGE;

// "msctls_trackbar32"
#define TRACKBAR_CLASSW L"msctls_trackbar32"
#define TBS_AUTOTICKS 0x0001
#define TBS_VERT 0x0002
// Zero, so it cannot be tested with a bit mask; a trackbar is horizontal when TBS_VERT is absent.
#define TBS_HORZ 0x0000
#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)
// These codes arrive in the low word of wParam with WM_HSCROLL or WM_VSCROLL. Only
// TB_THUMBPOSITION and TB_THUMBTRACK carry the position in the high word; for the others, ask with
// TBM_GETPOS.
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// "msctls_updown32"
#define UPDOWN_CLASSW L"msctls_updown32"
#define UDS_HORZ 0x0040
#define UDM_SETACCEL (WM_USER + 107)
#define UDM_GETACCEL (WM_USER + 108)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)
// One acceleration step: after the arrow has been held for nSec seconds, the position moves by
// nInc.
typedef struct _UDACCEL {
    UINT nSec;
    UINT nInc;
} UDACCEL, *LPUDACCEL;
// Notification codes count down from zero in unsigned arithmetic, to match the unsigned code field
// of NMHDR: UDN_DELTAPOS is 0U - 722, which wraps to 0xFFFFFD2E.
#define UDN_FIRST (0U - 721)
#define UDN_DELTAPOS (UDN_FIRST - 1)
// The header comes first, so a WM_NOTIFY handler can read lParam as an NMHDR, check the code, and
// then cast to the full record. The notification precedes the change: iPos is the current
// position, iDelta the proposed step, and a nonzero return refuses it.
typedef struct _NM_UPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
} NMUPDOWN, *LPNMUPDOWN;

// "SysDateTimePick32"
#define DATETIMEPICK_CLASSW L"SysDateTimePick32"
#define DTS_UPDOWN 0x0001
#define DTS_SHOWNONE 0x0002
#define DTS_SHORTDATEFORMAT 0x0000
// The format styles share bits, so compare the whole field instead of testing one bit: 0x000C &
// DTS_LONGDATEFORMAT is nonzero for the century format too, and DTS_TIMEFORMAT (0x0009) already
// includes DTS_UPDOWN.
#define DTS_LONGDATEFORMAT 0x0004
#define DTS_SHORTDATECENTURYFORMAT 0x000C
#define DTS_TIMEFORMAT 0x0009
#define DTS_RIGHTALIGN 0x0020
// The same base as LVM_FIRST, so 0x1003 is DTM_GETRANGE for a picker but LVM_SETIMAGELIST for a
// list view.
#define DTM_FIRST 0x1000
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)
#define DTM_GETRANGE (DTM_FIRST + 3)
#define DTM_SETRANGE (DTM_FIRST + 4)
#define DTM_GETMONTHCAL (DTM_FIRST + 8)
#define DTM_SETMCSTYLE (DTM_FIRST + 11)
#define DTM_GETIDEALSIZE (DTM_FIRST + 15)
#define DTM_SETFORMATW (DTM_FIRST + 50)
// These bits tell which elements of the two-entry SYSTEMTIME array hold a limit: element 0 the
// minimum, element 1 the maximum.
#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002
#define GDT_ERROR -1
// Success is zero here, so compare with the constant rather than testing for truth. GDT_NONE
// belongs to pickers with DTS_SHOWNONE whose box is unchecked.
#define GDT_VALID 0
#define GDT_NONE 1
#define DTN_FIRST2 (0U - 753)
#define DTN_DROPDOWN (DTN_FIRST2 - 1)
#define DTN_DATETIMECHANGE (DTN_FIRST2 - 6)
typedef struct tagNMDATETIMECHANGE {
    NMHDR nmhdr;
    // GDT_VALID or GDT_NONE; st holds a date only with GDT_VALID.
    DWORD dwFlags;
    SYSTEMTIME st;
} NMDATETIMECHANGE, *LPNMDATETIMECHANGE;

// Image lists: each picture added is copied into the list, so the caller keeps its bitmap.
typedef struct _IMAGELIST* HIMAGELIST;
#define ILC_MASK 0x00000001
#define ILC_COLOR32 0x00000020
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// The index of the picture added, or -1.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// Pixels of `mask` colour become transparent.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Takes the new size and empties the list.
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);

// "COMCTL32.DLL" answers DllGetVersion with this record.
typedef struct _DLLVERSIONINFO {
    // Set by the caller to the record's size before calling DllGetVersion.
    DWORD cbSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformID;
} DLLVERSIONINFO;
typedef HRESULT(CALLBACK* DLLGETVERSIONPROC)(DLLVERSIONINFO*);

// "ComboBoxEx32": a combo box with a picture per row, holding an inner "COMBOBOX".
#define WC_COMBOBOXEXW L"ComboBoxEx32"
#define CBEIF_TEXT 0x00000001
#define CBEIF_IMAGE 0x00000002
#define CBEIF_SELECTEDIMAGE 0x00000004
#define CBEM_SETIMAGELIST (WM_USER + 2)
#define CBEM_GETIMAGELIST (WM_USER + 3)
#define CBEM_GETCOMBOCONTROL (WM_USER + 6)
#define CBEM_INSERTITEMW (WM_USER + 11)
#define CBEM_SETITEMW (WM_USER + 12)
#define CBEM_GETITEMW (WM_USER + 13)
typedef struct tagCOMBOBOXEXITEMW {
    // CBEIF_ bits naming the fields that take part in the call; an iItem of -1 inserts at the end.
    UINT mask;
    INT_PTR iItem;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int iOverlay;
    int iIndent;
    LPARAM lParam;
} COMBOBOXEXITEMW;

// "SysListView32"
#define WC_LISTVIEWW L"SysListView32"
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
// The view is a two-bit number, not a set of flags: LVS_LIST (3) contains the bits of both
// LVS_REPORT and LVS_SMALLICON, so mask the style with this before comparing.
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
// Extended list-view styles go through LVM_SETEXTENDEDLISTVIEWSTYLE; they are not window extended
// styles for CreateWindowExW.
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_STATE 0x0008
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCFMT_LEFT 0x0000
#define LVM_FIRST 0x1000
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_APPROXIMATEVIEWRECT (LVM_FIRST + 64)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)
#define LVM_GETITEMW (LVM_FIRST + 75)
#define LVM_SETITEMW (LVM_FIRST + 76)
#define LVM_INSERTITEMW (LVM_FIRST + 77)
#define LVM_GETCOLUMNW (LVM_FIRST + 95)
#define LVM_INSERTCOLUMNW (LVM_FIRST + 97)
#define LVM_GETITEMTEXTW (LVM_FIRST + 115)
#define LVM_SETITEMTEXTW (LVM_FIRST + 116)
typedef struct tagLVITEMW {
    UINT mask;
    int iItem;
    // Zero means the item itself; subitems count from 1.
    int iSubItem;
    UINT state;
    // Selects which bits of state are set or queried, so selection can change without touching
    // focus.
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
    int iGroupId;
    UINT cColumns;
    UINT* puColumns;
    int* piColFmt;
    int iGroup;
} LVITEMW;
typedef struct tagLVCOLUMNW {
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
    int cxMin;
    int cxDefault;
    int cxIdeal;
} LVCOLUMNW;
#define NM_FIRST (0U - 0U)
#define NM_CLICK (NM_FIRST - 2)
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
typedef struct tagNMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    // An item has just become selected when LVIS_SELECTED is in uNewState but not in uOldState.
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
} NMLISTVIEW;
// The fields up to lParam repeat NMLISTVIEW in the same order, so uKeyFlags follows at offset 64
// and padding brings the size to 72.
typedef struct tagNMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
} NMITEMACTIVATE;

// "SysTabControl32"
#define WC_TABCONTROLW L"SysTabControl32"
#define TCM_FIRST 0x1300
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETCURSEL (TCM_FIRST + 11)
// Selecting a tab by this message does not send TCN_SELCHANGE, so the caller must switch the page
// itself.
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_INSERTITEMW (TCM_FIRST + 62)
#define TCN_FIRST (0U - 550U)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCIF_TEXT 0x0001

typedef struct tagTCITEMW {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
} TCITEMW, *LPTCITEMW;

#ifdef __cplusplus
}
#endif

// Callers and controls exchange these records by address, so the layout must hold. NMUPDOWN is a
// 24-byte header plus two 4-byte integers; NMDATETIMECHANGE adds up to 44 and is padded to 48.
static_assert(sizeof(NMUPDOWN) == 32 && sizeof(NMDATETIMECHANGE) == 48 && sizeof(NMLISTVIEW) == 64 &&
                  sizeof(NMITEMACTIVATE) == 72,
              "x64 notification sizes");
static_assert(sizeof(LVITEMW) == 88 && sizeof(LVCOLUMNW) == 56 && sizeof(COMBOBOXEXITEMW) == 56,
              "x64 control record sizes");

// Tooltips ("tooltips_class32").
#define TOOLTIPS_CLASSW L"tooltips_class32"
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
// With this flag uId holds a window handle instead of a number chosen by the caller.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
// Lets the tooltip subclass the tool's window to see its mouse messages; otherwise the owner must
// relay them.
#define TTF_SUBCLASS 0x0010
#define TTM_ADDTOOLW (WM_USER + 50)
#define TTM_DELTOOLW (WM_USER + 51)
#define TTM_GETTOOLCOUNT (WM_USER + 13)

// The tool record as far as the text pointer (the first version, 56 bytes).
typedef struct tagTOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    // Together with hwnd this identifies the tool, so TTM_DELTOOLW needs the same pair that was
    // added.
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPWSTR lpszText;
} TTTOOLINFOW, *LPTTTOOLINFOW;
static_assert(sizeof(TTTOOLINFOW) == 56, "x64 first-version tool record size");
