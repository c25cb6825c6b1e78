// What the stand-in's "EDIT" and common-control classes share besides ControlPaint.h: a plain
// look (the parent's background, an outline and a line of text), notifications to the parent and
// the procedure of each class.
#pragma once
#include "user/ControlPaint.h"
#include "user/WindowManager.h"

#include "wingdi.h"

#include <string>

namespace QvWin32::User {

// Paints the client area: `background` (a parent's colour message, or the system colour when
// the parent answers none), a one-pixel outline, then `text` at `inset` in the window's font.
void paintPlain(Window& w, UINT colourMessage, int systemColour, const std::wstring& text, int inset = 2);

// WM_NOTIFY to the parent with `header` filled in (hwndFrom, idFrom, code).
LRESULT notifyParent(Window& w, NMHDR& header, UINT code);

LRESULT CALLBACK editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK progressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK trackbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK upDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK dateTimeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK comboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK comboExProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK listViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK tabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The common controls' settings back to their starting values (reset).
void resetCommonControls();

// The state of a window of the control class whose procedure is `proc`; null for any other
// window (the test readers' look-up).
template <class State> State* stateOfClass(HWND hwnd, WNDPROC proc, const char* call) {
    auto w = own(hwnd, call);
    return w && w->cls->proc == proc ? &controlState<State>(*w) : nullptr;
}

// Posted by the test actions to a control: the user's action, carried out when it is taken
// from the queue (wParam and lParam as each class reads them).
constexpr UINT kUserActionMessage = WM_USER + 0x3A0;

} // namespace QvWin32::User
