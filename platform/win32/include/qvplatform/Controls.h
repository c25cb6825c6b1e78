// Test control of the stand-in's "EDIT" and common-control classes: what they show, what was
// asked of them, and the user's actions on them. Each action is posted like real input and
// carried out when the control's thread takes it from its queue.
#pragma once
#include "windef.h"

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

} // namespace QvPlatform::Windows
