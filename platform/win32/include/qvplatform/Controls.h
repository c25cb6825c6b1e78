// Test control of the stand-in's "EDIT" and common-control classes: what they show, what was
// asked of them, and the user's actions on them. Each action is posted like real input and
// carried out when the control's thread takes it from its queue.
#pragma once
#include "qvplatform/Gdi.h"

#include "commctrl.h"
#include "windef.h"

#include <cstdint>
#include <string>

namespace QvPlatform::Windows {

// The text the edit control drew at its last paint: the password character for every
// character of a password box.
std::wstring paintedText(HWND edit);
// The ICC_ flags InitCommonControlsEx was given since the last reset, ORed.
DWORD commonControlsRequested();
// Whether a PBS_MARQUEE progress bar's marquee runs (PBM_SETMARQUEE).
bool progressMarqueeRunning(HWND progress);

// Presses and releases an up-down control's up or down arrow.
void pressUpDown(HWND upDown, bool up);
// Drags a trackbar's thumb to `position` and lets it go there (TB_THUMBTRACK, TB_THUMBPOSITION,
// TB_ENDTRACK).
void dragTrackbarThumb(HWND trackbar, int position);
// Picks a date and time in a date-and-time picker, as the user does in its fields or its
// calendar: the control takes it (kept within its range) and tells its parent
// DTN_DATETIMECHANGE.
void chooseDate(HWND picker, const SYSTEMTIME& when);
// Opens the drop-down calendar of a date picker: the parent hears DTN_DROPDOWN.
void openDropDown(HWND picker);

// ---- Image lists, combo boxes, list views --------------------------------------------------------

// A transparent pixel of an image list's picture (a pixel of the mask colour when it was added).
constexpr uint32_t kTransparentPixel = 0xFF000000u;
int imageListCount(HIMAGELIST list);
// The picture at `index` (empty when there is none).
QvPlatform::Gdi::Picture imageListPicture(HIMAGELIST list, int index);

// The major version "COMCTL32.DLL" gives through DllGetVersion (6 until reset).
void setCommonControlsVersion(DWORD major);

// A row of an extended combo box as it holds it: text and picture numbers.
struct ComboRow {
    std::wstring text;
    int image = -1;
    int selectedImage = -1;
};
std::vector<ComboRow> comboRows(HWND comboBoxEx);
// The user opens a "COMBOBOX" (or the one inside a "ComboBoxEx32") and picks `row`: the parent
// hears CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK and CBN_CLOSEUP; the mouse is captured while
// the list is open.
void chooseComboRow(HWND combo, int row);

// A row of a list view: its texts (first column first), picture number and state bits.
struct ListViewRow {
    std::vector<std::wstring> texts;
    int image = -1;
    UINT state = 0;
};
std::vector<ListViewRow> listViewRows(HWND listView);
// Column widths, left first.
std::vector<int> listViewColumnWidths(HWND listView);
// The user clicks `row` (-1: empty space below the rows): the row becomes the only selected
// one (LVN_ITEMCHANGED for each row that changed), then NM_CLICK with the row.
void clickListViewRow(HWND listView, int row);
// The next `count` LVM_INSERTITEMW calls of any list view fail (-1).
void failListViewInserts(unsigned count = 1);

} // namespace QvPlatform::Windows
