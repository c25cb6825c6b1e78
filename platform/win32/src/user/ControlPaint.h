// What the stand-in's control classes share: the font messages, the background their parent
// chooses, text and outlines, and painting through BeginPaint.
#pragma once
#include "user/WindowManager.h"

#include "wingdi.h"

namespace QvWin32::User {

// Selects the control's font (when it has one) into `hdc` for one scope and puts the previous
// font back at the scope's end.
class SelectedFont {
public:
    SelectedFont(HDC hdc, const Window& w) : hdc_(hdc), old_(w.font ? SelectObject(hdc, w.font) : nullptr) {}
    ~SelectedFont() {
        if (old_)
            SelectObject(hdc_, old_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC hdc_;
    HGDIOBJ old_;
};

// WM_SETFONT and WM_GETFONT, shared by the control classes; other messages are left (false).
inline bool fontMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_SETFONT) {
        w.font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            invalidate(w, true, false);
        result = 0;
        return true;
    }
    if (message == WM_GETFONT) {
        result = reinterpret_cast<LRESULT>(w.font);
        return true;
    }
    return false;
}

// BM_SETIMAGE and STM_SETIMAGE: a bitmap becomes the control's picture, drawn at the next paint;
// the previous one is returned. Other kinds of image are refused (0).
inline LRESULT setBitmap(Window& w, WPARAM kind, LPARAM image) {
    if (kind != IMAGE_BITMAP)
        return 0;
    HANDLE old = w.image;
    w.image = reinterpret_cast<HANDLE>(image);
    invalidate(w, true, false);
    return reinterpret_cast<LRESULT>(old);
}

// The background brush the parent gives for a control (WM_CTLCOLORSTATIC and the like); the
// system colour (the button face unless said) when the parent leaves it to the system.
inline HBRUSH parentBrush(Window& w, UINT colourMessage, HDC hdc, int systemColour = COLOR_BTNFACE) {
    LRESULT brush = w.isChild() ? send(*w.parent, colourMessage, reinterpret_cast<WPARAM>(hdc),
                                       reinterpret_cast<LPARAM>(w.hwnd()))
                                : 0;
    return brush ? reinterpret_cast<HBRUSH>(brush) : GetSysColorBrush(systemColour);
}

inline void drawText(HDC hdc, Window& w, RECT rect) {
    if (w.text.empty())
        return;
    SelectedFont font(hdc, w);
    DrawTextW(hdc, w.text.c_str(), static_cast<int>(w.text.size()), &rect, DT_LEFT | DT_TOP | DT_SINGLELINE);
}

// A one-pixel outline of `r` in `brush`.
inline void outline(HDC hdc, const RECT& r, HBRUSH brush) {
    RECT sides[] = {{r.left, r.top, r.right, r.top + 1},
                    {r.left, r.bottom - 1, r.right, r.bottom},
                    {r.left, r.top, r.left + 1, r.bottom},
                    {r.right - 1, r.top, r.right, r.bottom}};
    for (const RECT& side : sides)
        FillRect(hdc, &side, brush);
}

// Paints a control: its background from the parent's colour message, then `draw`.
template <class Draw>
LRESULT paintControl(HWND hwnd, Window& w, UINT colourMessage, Draw draw, int systemColour = COLOR_BTNFACE) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH background = parentBrush(w, colourMessage, hdc, systemColour);
    if (background != GetStockObject(NULL_BRUSH))
        FillRect(hdc, &client, background);
    draw(hdc, client);
    EndPaint(hwnd, &paint);
    return 0;
}

// What a control class does with the messages it leaves to the end: a text change or an enable
// repaints it, erasing is part of its paint, WM_PAINT goes to `paint`, the rest to DefWindowProcW.
template <class Paint>
LRESULT controlDefault(HWND hwnd, Window& w, UINT message, WPARAM wParam, LPARAM lParam, Paint paint) {
    switch (message) {
    case WM_SETTEXT:
    case WM_ENABLE:
        invalidate(w, true, false);
        break;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        return paint();
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Copies a bitmap at its own size to (x, y); false when it is not a bitmap.
bool drawBitmap(HDC hdc, HANDLE bitmap, int x, int y);
// The size of a bitmap, (0, 0) when it is not one.
SIZE bitmapSize(HANDLE bitmap);

// The procedures of "BUTTON" (Button.cpp), "STATIC" (Static.cpp) and "LISTBOX" (ListBox.cpp).
LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK listBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// WM_COMMAND with MAKEWPARAM(id, code) from a child control to its parent; the parent's answer.
LRESULT notifyCommand(Window& w, WORD code);

} // namespace QvWin32::User
