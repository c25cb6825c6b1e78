// The "BUTTON" class: push and default push buttons, check boxes (plain, automatic, three-state),
// radio buttons, push-like toggles, owner-drawn buttons and the group box frame. A press takes
// the capture and a release inside reports BN_CLICKED to the parent; Space on a focused button
// does the same. Owner-drawn buttons are painted by their parent through WM_DRAWITEM.
#include "user/ControlPaint.h"

namespace QvWin32::User {

namespace {

enum class Kind { Push, Check, Radio, Group, OwnerDraw };

Kind kindOf(DWORD style) {
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return Kind::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return Kind::Radio;
    case BS_GROUPBOX:
        return Kind::Group;
    case BS_OWNERDRAW:
        return Kind::OwnerDraw;
    default:
        return Kind::Push;
    }
}

bool checkable(Kind kind) {
    return kind == Kind::Check || kind == Kind::Radio;
}

LRESULT dialogCode(DWORD style) {
    switch (kindOf(style)) {
    case Kind::Push:
        return DLGC_BUTTON |
               ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case Kind::OwnerDraw:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case Kind::Radio:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case Kind::Group:
        return DLGC_STATIC;
    case Kind::Check:
        break;
    }
    return DLGC_BUTTON;
}

// BN_DOUBLECLICKED, BN_SETFOCUS and BN_KILLFOCUS only reach the parent of a button that asks for
// them (BS_NOTIFY); radio and owner-drawn buttons always report double clicks.
bool notifies(const Window& w, WORD code) {
    if (code == BN_CLICKED)
        return true;
    if (code == BN_DOUBLECLICKED && (kindOf(w.style) == Kind::Radio || kindOf(w.style) == Kind::OwnerDraw))
        return true;
    return (w.style & BS_NOTIFY) != 0;
}

void notify(Window& w, WORD code) {
    if (w.isChild() && notifies(w, code))
        send(*w.parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w.id), code),
             reinterpret_cast<LPARAM>(w.hwnd()));
}

void setPushed(Window& w, bool pushed) {
    if (w.pushed == pushed)
        return;
    w.pushed = pushed;
    invalidate(w, true, false);
}

// A completed click: automatic kinds change their own state first, then the parent hears of it.
void clicked(Window& w) {
    switch (w.style & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
        w.check = w.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        invalidate(w, true, false);
        break;
    case BS_AUTO3STATE:
        w.check = (w.check + 1) % 3;
        invalidate(w, true, false);
        break;
    case BS_AUTORADIOBUTTON:
        w.check = BST_CHECKED;
        invalidate(w, true, false);
        break;
    default:
        break;
    }
    notify(w, BN_CLICKED);
}

bool insideClient(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return p.x >= client.left && p.y >= client.top && p.x < client.right && p.y < client.bottom;
}

void press(HWND hwnd, Window& w) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    SetCapture(hwnd);
    setPushed(w, true);
}

UINT ownerDrawState(HWND hwnd, const Window& w) {
    UINT state = 0;
    if (w.pushed)
        state |= ODS_SELECTED;
    if (GetFocus() == hwnd)
        state |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd))
        state |= ODS_DISABLED;
    return state;
}

// The parent draws the whole button on the paint's DC, with the button's font selected.
LRESULT paintOwnerDrawn(HWND hwnd, Window& w) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hwnd, &paint);
    {
        SelectedFont font(hdc, w);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = static_cast<UINT>(w.id);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = ownerDrawState(hwnd, w);
        item.hwndItem = hwnd;
        item.hDC = hdc;
        GetClientRect(hwnd, &item.rcItem);
        if (w.isChild())
            send(*w.parent, WM_DRAWITEM, static_cast<WPARAM>(w.id), reinterpret_cast<LPARAM>(&item));
    }
    EndPaint(hwnd, &paint);
    return 0;
}

// Text, or the picture in its place, within `r`.
void drawFace(HDC hdc, HWND hwnd, Window& w, RECT r, UINT format) {
    if (w.image) {
        SIZE s = bitmapSize(w.image);
        int x = (format & DT_CENTER) ? r.left + (r.right - r.left - s.cx) / 2 : r.left;
        drawBitmap(hdc, w.image, x, r.top + (r.bottom - r.top - s.cy) / 2);
        return;
    }
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    SelectedFont font(hdc, w);
    DrawTextW(hdc, w.text.c_str(), static_cast<int>(w.text.size()), &r, format | DT_SINGLELINE | DT_VCENTER);
}

void drawFocus(HDC hdc, HWND hwnd, RECT r) {
    if (GetFocus() == hwnd) {
        RECT inner{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
        DrawFocusRect(hdc, &inner);
    }
}

// A check box's tick in its 13-pixel box: seven columns three pixels high, falling to the
// fourth and rising to the top right.
void drawTick(HDC hdc, const RECT& box, HBRUSH brush) {
    constexpr int kTops[] = {5, 6, 7, 6, 5, 4, 3};
    for (int i = 0; i < 7; ++i) {
        RECT column{box.left + 3 + i, box.top + kTops[i], box.left + 4 + i, box.top + kTops[i] + 3};
        FillRect(hdc, &column, brush);
    }
}

// The plain look: a raised face (sunken while held or checked) for push buttons and push-like
// toggles; a 13-pixel box before the text of check boxes and radio buttons, holding a tick when a
// check box is checked, a filled square when a radio button is, a grey square when indeterminate.
void paintPlain(HDC hdc, HWND hwnd, Window& w, RECT client) {
    Kind kind = kindOf(w.style);
    if (kind == Kind::Push || (w.style & BS_PUSHLIKE)) {
        FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
        RECT edge = client;
        DrawEdge(hdc, &edge, (w.pushed || w.check == BST_CHECKED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        drawFace(hdc, hwnd, w, client, DT_CENTER);
        drawFocus(hdc, hwnd, client);
        return;
    }
    int top = client.top + (client.bottom - client.top - 13) / 2;
    RECT box{client.left, top, client.left + 13, top + 13};
    FillRect(hdc, &box, GetSysColorBrush(w.pushed ? COLOR_BTNFACE : COLOR_WINDOW));
    outline(hdc, box, GetSysColorBrush(COLOR_BTNSHADOW));
    if (w.check == BST_CHECKED && kind == Kind::Check) {
        drawTick(hdc, box, GetSysColorBrush(COLOR_WINDOWTEXT));
    } else if (w.check != BST_UNCHECKED) {
        RECT mark{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
        FillRect(hdc, &mark, GetSysColorBrush(w.check == BST_CHECKED ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    }
    RECT label{client.left + 17, client.top, client.right, client.bottom};
    drawFace(hdc, hwnd, w, label, DT_LEFT);
}

void paintGroupFrame(HDC hdc, Window& w, RECT client) {
    // The frame runs through the middle of the caption line.
    RECT frame{client.left, client.top + 6, client.right, client.bottom};
    outline(hdc, frame, GetSysColorBrush(COLOR_BTNSHADOW));
    drawText(hdc, w, RECT{client.left + 9, client.top, client.right, client.bottom});
}

LRESULT paint(HWND hwnd, Window& w) {
    Kind kind = kindOf(w.style);
    if (kind == Kind::OwnerDraw)
        return paintOwnerDrawn(hwnd, w);
    UINT colourMessage = kind == Kind::Push || (w.style & BS_PUSHLIKE) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
    return paintControl(hwnd, w, colourMessage, [&](HDC hdc, RECT client) {
        if (kind == Kind::Group)
            paintGroupFrame(hdc, w, client);
        else
            paintPlain(hdc, hwnd, w, client);
    });
}

} // namespace

LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "BUTTON");
    LRESULT result = 0;
    if (!w)
        return 0;
    if (fontMessage(*w, message, wParam, lParam, result))
        return result;
    Kind kind = kindOf(w->style);
    switch (message) {
    case WM_GETDLGCODE:
        return dialogCode(w->style);
    case BM_GETCHECK:
        return checkable(kind) ? static_cast<LRESULT>(w->check) : BST_UNCHECKED;
    case BM_SETCHECK:
        if (checkable(kind) && w->check != wParam) {
            w->check = wParam;
            invalidate(*w, true, false);
        }
        return 0;
    case BM_GETSTATE:
        return static_cast<LRESULT>(w->check | (w->pushed ? BST_PUSHED : 0) |
                                    (GetFocus() == hwnd ? BST_FOCUS : 0));
    case BM_SETSTATE:
        setPushed(*w, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        w->style = (w->style & ~0xFFFFul) | (wParam & 0xFFFF);
        if (LOWORD(lParam))
            invalidate(*w, true, false);
        return 0;
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(w->image);
    case BM_SETIMAGE:
        return setBitmap(*w, wParam, lParam);
    case BM_CLICK:
        press(hwnd, *w);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        setPushed(*w, false);
        clicked(*w);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (kind == Kind::Radio || kind == Kind::OwnerDraw || (w->style & BS_NOTIFY)) {
            notify(*w, BN_DOUBLECLICKED);
            return 0;
        }
        press(hwnd, *w);
        return 0;
    case WM_LBUTTONDOWN:
        press(hwnd, *w);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == hwnd)
            setPushed(*w, insideClient(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) {
            ReleaseCapture();
            setPushed(*w, false);
            if (insideClient(hwnd, lParam))
                clicked(*w);
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (!w->spaceDown)
            setPushed(*w, false);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && kind != Kind::Group) {
            w->spaceDown = true;
            setPushed(*w, true);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE && w->spaceDown) {
            w->spaceDown = false;
            setPushed(*w, false);
            clicked(*w);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        invalidate(*w, true, false);
        notify(*w, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        w->spaceDown = false;
        if (GetCapture() == hwnd)
            ReleaseCapture();
        setPushed(*w, false);
        invalidate(*w, true, false);
        notify(*w, BN_KILLFOCUS);
        return 0;
    default:
        break;
    }
    return controlDefault(hwnd, *w, message, wParam, lParam, [&] { return paint(hwnd, *w); });
}

bool drawBitmap(HDC hdc, HANDLE bitmap, int x, int y) {
    SIZE s = bitmapSize(bitmap);
    if (s.cx == 0)
        return false;
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(hdc, x, y, s.cx, s.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    return true;
}

SIZE bitmapSize(HANDLE bitmap) {
    BITMAP bm{};
    if (!bitmap || GetObjectW(bitmap, sizeof bm, &bm) != sizeof bm)
        return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

} // namespace QvWin32::User
