// The "STATIC" class: text (on one line with an ellipsis, or wrapped for SS_EDITCONTROL), frames,
// bitmaps (SS_BITMAP) and owner-drawn statics painted by their parent through WM_DRAWITEM. Clicks
// reach the parent (STN_CLICKED, STN_DBLCLK) only with SS_NOTIFY.
#include "user/ControlPaint.h"

namespace QvWin32::User {

namespace {

// The type is a number in the low bits, not a set of flags, so it is compared as a whole.
// SS_OWNERDRAW (0x0D) contains the bit of SS_CENTER (0x01), and a plain bit test would confuse the
// two.
DWORD typeOf(const Window& w) {
    return w.style & SS_TYPEMASK;
}

LRESULT paintOwnerDrawn(HWND hwnd, Window& w) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_STATIC;
    item.CtlID = static_cast<UINT>(w.id);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
    item.hwndItem = hwnd;
    item.hDC = hdc;
    GetClientRect(hwnd, &item.rcItem);
    // The item lives on this stack frame, so the message is sent, not posted: the parent must
    // finish drawing before EndPaint. Without a parent nothing is drawn, but BeginPaint and
    // EndPaint still run as a pair.
    if (w.isChild())
        send(*w.parent, WM_DRAWITEM, static_cast<WPARAM>(w.id), reinterpret_cast<LPARAM>(&item));
    EndPaint(hwnd, &paint);
    return 0;
}

void paintText(HDC hdc, HWND hwnd, Window& w, RECT client) {
    if (w.text.empty())
        return;
    // DT_LEFT and DT_TOP are both zero, so adding DT_CENTER or DT_RIGHT below does not conflict
    // with them.
    UINT format = DT_LEFT | DT_TOP;
    if ((w.style & SS_TYPEMASK) == SS_CENTER)
        format |= DT_CENTER;
    else if ((w.style & SS_TYPEMASK) == SS_RIGHT)
        format |= DT_RIGHT;
    if (w.style & SS_EDITCONTROL)
        format |= DT_WORDBREAK;
    else
        format |= DT_SINGLELINE | ((w.style & SS_ELLIPSISMASK) ? DT_END_ELLIPSIS : 0);
    if (!IsWindowEnabled(hwnd))
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(hdc, TRANSPARENT);
    SelectedFont font(hdc, w);
    DrawTextW(hdc, w.text.c_str(), static_cast<int>(w.text.size()), &client, format);
}

LRESULT paint(HWND hwnd, Window& w) {
    // Leaves before paintControl, so an owner-drawn static gets neither WM_CTLCOLORSTATIC nor the
    // sunken edge from here.
    if (typeOf(w) == SS_OWNERDRAW)
        return paintOwnerDrawn(hwnd, w);
    return paintControl(hwnd, w, WM_CTLCOLORSTATIC, [&](HDC hdc, RECT client) {
        if (w.style & SS_SUNKEN) {
            // DrawEdge takes a rectangle it may change, so it gets a copy and the drawing below
            // keeps the full client area.
            RECT edge = client;
            DrawEdge(hdc, &edge, BDR_SUNKENOUTER, BF_RECT);
        }
        switch (typeOf(w)) {
        case SS_BLACKFRAME:
            outline(hdc, client, GetSysColorBrush(COLOR_WINDOWFRAME));
            break;
        case SS_BLACKRECT:
            FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
            break;
        case SS_BITMAP:
            drawBitmap(hdc, w.image, client.left, client.top);
            break;
        // Types without a case of their own end here too and are drawn as text.
        default:
            paintText(hdc, hwnd, w, client);
            break;
        }
    });
}

} // namespace

LRESULT CALLBACK staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "STATIC");
    LRESULT result = 0;
    if (!w)
        return 0;
    // Font messages are settled first; a true return means the answer is already in result.
    if (fontMessage(*w, message, wParam, lParam, result))
        return result;
    switch (message) {
    case STM_GETIMAGE:
        return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(w->image) : 0;
    case STM_SETIMAGE:
        return setBitmap(*w, wParam, lParam);
    // The click is reported on the press, not on the release. The second press of a double click
    // arrives as WM_LBUTTONDBLCLK, so the parent gets STN_CLICKED and then STN_DBLCLK.
    case WM_LBUTTONDOWN:
        if (w->style & SS_NOTIFY)
            notifyCommand(*w, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (w->style & SS_NOTIFY)
            notifyCommand(*w, STN_DBLCLK);
        return 0;
    default:
        break;
    }
    return controlDefault(hwnd, *w, message, wParam, lParam, [&] { return paint(hwnd, *w); });
}

} // namespace QvWin32::User
