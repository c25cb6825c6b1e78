#include "ui/components/peers/win32/Win32Label.h"

#include "ui/components/Font.h"
#include "ui/components/Toolkit.h"
#include "ui/components/peers/win32/Win32Drawing.h"
#include "ui/components/statics/Label.h"

#include "wingdi.h"

namespace Qvist::XUL {

namespace {

HFONT underlinedCopy(SmartPtr<Font> font) {
    LOGFONTW description{};
    if (HFONT handle = font ? font->getFontHandle() : nullptr)
        GetObjectW(handle, sizeof description, &description);
    description.lfUnderline = TRUE;
    return CreateFontIndirectW(&description);
}

} // namespace

Win32Label::Win32Label(RawPtr<Label> model, SmartPtr<Win32Peer> parent, DWORD style)
    : owner(model), parentWindow(parent ? parent->getHWND() : nullptr), href(model->isHref()) {
    DWORD made = style | WS_CHILD | WS_VISIBLE;
    if (href)
        made |= SS_NOTIFY;
    if (!(style & SS_EDITCONTROL))
        made |= SS_WORDELLIPSIS;
    hwnd = createChild(0, L"STATIC", made, parentWindow);
    setWndProc();
}

Win32Label::~Win32Label() {
    if (hrefFont) {
        if (IsWindow(hwnd))
            SendMessageW(hwnd, WM_SETFONT, 0, FALSE);
        DeleteObject(hrefFont);
    }
}

RawPtr<Visible> Win32Label::getComponent() {
    return owner.get();
}

void Win32Label::redraw() {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

void Win32Label::setLabel(const std::wstring& text) {
    const bool wasVisible = (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (wasVisible)
        ShowWindow(hwnd, SW_HIDE);
    std::wstring shown = expandShortKey(text);
    SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    redraw();
    if (wasVisible)
        ShowWindow(hwnd, SW_SHOW);
    const std::wstring stripped = stripShortKey(text);
    SIZE extent{0, 0};
    GetTextSize(stripped, &extent);
    preferredSize = Dimension(static_cast<uint32_t>(extent.cx), static_cast<uint32_t>(extent.cy));
    minimumSize = preferredSize;
    auto* truncating = dynamic_cast<LabelV2*>(owner.get());
    if (truncating && truncating->getTruncate()) {
        GetTextSize(stripped.substr(0, 4), &extent);
        minimumSize = Dimension(static_cast<uint32_t>(extent.cx), static_cast<uint32_t>(extent.cy));
    }
}

void Win32Label::setHref(bool value) {
    if (value == href)
        return;
    href = value;
    setFont(owner->getFont());
}

void Win32Label::takeLocale() {
    if (owner->getToolkit() && owner->getFont())
        owner->getFont()->setLocale(owner->getToolkit()->getURLResolver().getLocale());
}

HFONT Win32Label::getHrefFont() {
    if (!hrefFont) {
        takeLocale();
        hrefFont = underlinedCopy(owner->getFont());
    }
    return hrefFont;
}

void Win32Label::setFont(SmartPtr<Font> font) {
    takeLocale();
    // The previous link font goes only once the control holds its successor.
    HFONT previous = nullptr;
    if (font != owner->getFont() || !hrefFont) {
        previous = hrefFont;
        hrefFont = underlinedCopy(font);
    }
    HFONT shown = href && IsWindowEnabled(hwnd) ? getHrefFont() : (font ? font->getFontHandle() : nullptr);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(shown), TRUE);
    if (previous)
        DeleteObject(previous);
}

Dimension Win32Label::getMinimumSize() {
    return minimumSize;
}

Dimension Win32Label::getPreferredSize() {
    return preferredSize;
}

void Win32Label::show() {
    owner->setLabel(owner->getLabel());
    Win32Peer::show();
}

void Win32Label::hide() {
    setLabel(L"");
    Win32Peer::hide();
}

void Win32Label::enable() {
    Win32Peer::enable();
    redraw();
}

void Win32Label::disable() {
    Win32Peer::disable();
    redraw();
}

LRESULT Win32Label::WmCommand(WPARAM wparam, LPARAM) {
    WORD code = HIWORD(wparam);
    if (code == STN_CLICKED || code == STN_DBLCLK) {
        owner->mouseClick.emit(MouseEventArg(SmartPtr<Visible>(owner.get())));
        owner->onClick.emit(EventArg<Label>(SmartPtr<Label>(owner.get())));
    }
    return 1;
}

LRESULT Win32Label::WmColour(WPARAM wparam, LPARAM control) {
    auto hdc = reinterpret_cast<HDC>(wparam);
    SetBkMode(hdc, TRANSPARENT);
    LOGBRUSH brush{};
    if (href && IsWindowEnabled(hwnd))
        SetTextColor(hdc, GetSysColor(COLOR_HOTLIGHT));
    else if (foregroundBrush && GetObjectW(foregroundBrush, sizeof brush, &brush))
        SetTextColor(hdc, brush.lbColor);
    const auto none = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    if (!opaque)
        return none;
    Win32Peer* peer = getPeerFromHWND(reinterpret_cast<HWND>(control));
    if (!peer)
        return 0;
    if (isStacked(peer->getComponent()))
        return none;
    return backgroundBrush ? reinterpret_cast<LRESULT>(backgroundBrush) : none;
}

LRESULT Win32Label::SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    if (href && msg == WM_ENABLE)
        setFont(owner->getFont());
    if (href && msg == WM_SETCURSOR && IsWindowEnabled(hwnd)) {
        // System cursors come with a null instance.
        if (!handCursor)
            handCursor = LoadCursorW(nullptr, IDC_HAND);
        SetCursor(handCursor);
        return 1;
    }
    return Win32Peer::SubclassWndProc(msg, wparam, lparam);
}

} // namespace Qvist::XUL
