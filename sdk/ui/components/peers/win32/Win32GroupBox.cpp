#include "ui/components/peers/win32/Win32GroupBox.h"

#include "ui/components/Margins.h"
#include "ui/components/containers/GroupBox.h"
#include "ui/components/peers/win32/Win32Panel.h"

#include "wingdi.h"

namespace Qvist::XUL {

namespace {

constexpr UINT kQuietPlacement = SWP_NOZORDER | SWP_NOACTIVATE;

} // namespace

Win32GroupBox::Win32GroupBox(RawPtr<GroupBox> model, SmartPtr<Win32Peer> parent) : groupBox(model) {
    hwnd = createChild(WS_EX_CONTROLPARENT, L"BUTTON", WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                       parent ? parent->getHWND() : nullptr);
    setWndProc();
    // The children stay inside the frame and below the caption.
    groupBox->setPadding(Margins(9, 16, 9, 11));
    groupBox->setMargins(Margins(0, 0, 0, 0));
    labelWindow = createChild(0, L"STATIC", WS_CHILD | WS_VISIBLE | WS_GROUP, hwnd);
    labelWndProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        labelWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32GroupBox::SubclassLabelWndProc)));
    markWindow(labelWindow, this);
}

Win32GroupBox::~Win32GroupBox() {
    // The caption window goes with the frame; late messages find no peer.
    markWindow(labelWindow, nullptr);
}

RawPtr<Visible> Win32GroupBox::getComponent() {
    return groupBox.get();
}

void Win32GroupBox::setLabel(const std::wstring& text) {
    std::wstring shown = expandShortKey(text);
    SendMessageW(labelWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    SIZE measured{0, 0};
    GetTextSize(stripShortKey(text), &measured);
    auto cx = static_cast<uint32_t>(measured.cx);
    auto cy = static_cast<uint32_t>(measured.cy);
    captionMinimum = Dimension(cx + cy, 2 * cy);
    labelSize = Dimension(cx + 2, cy + 2);
}

Dimension Win32GroupBox::getMinimumSize() {
    return captionMinimum;
}

void Win32GroupBox::setPosition(const Position& position) {
    SetWindowPos(labelWindow, nullptr, kCaptionLeft, 0, 0, 0, SWP_NOSIZE | kQuietPlacement);
    Win32Peer::setPosition(position);
}

void Win32GroupBox::setSize(const Dimension& size) {
    SetWindowPos(labelWindow, nullptr, 0, 0, static_cast<int>(labelSize.width),
                 static_cast<int>(labelSize.height), SWP_NOMOVE | kQuietPlacement);
    Win32Peer::setSize(size);
}

void Win32GroupBox::show() {
    ShowWindow(labelWindow, SW_SHOW);
    Win32Peer::show();
}

void Win32GroupBox::hide() {
    ShowWindow(labelWindow, SW_HIDE);
    Win32Peer::hide();
}

void Win32GroupBox::enable() {
    EnableWindow(labelWindow, TRUE);
    Win32Peer::enable();
}

void Win32GroupBox::disable() {
    EnableWindow(labelWindow, FALSE);
    Win32Peer::disable();
}

void Win32GroupBox::setFont(SmartPtr<Font> font) {
    applyFont(labelWindow, font);
    Win32Peer::setFont(font);
}

LRESULT Win32GroupBox::SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    return Win32Panel::containerDispatch(*this, msg, wparam, lparam);
}

LRESULT Win32GroupBox::WmLabelColour(WPARAM hdc, LPARAM) {
    auto dc = reinterpret_cast<HDC>(hdc);
    SetBkMode(dc, TRANSPARENT);
    if (foregroundBrush) {
        LOGBRUSH brush{};
        GetObjectW(foregroundBrush, sizeof(brush), &brush);
        SetTextColor(dc, brush.lbColor);
    }
    return reinterpret_cast<LRESULT>(backgroundBrush ? backgroundBrush : GetStockObject(NULL_BRUSH));
}

LRESULT CALLBACK Win32GroupBox::SubclassLabelWndProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (!IsWindow(window))
        return DefWindowProcW(window, msg, wparam, lparam);
    Win32GroupBox* box = nullptr;
    guardedProc(
        "Win32GroupBox.cpp", "Qvist::XUL::Win32GroupBox::SubclassLabelWndProc",
        [&]() -> LRESULT {
            box = dynamic_cast<Win32GroupBox*>(getPeerFromHWND(window));
            return 0;
        },
        []() -> LRESULT { return 0; });
    if (!box)
        return DefWindowProcW(window, msg, wparam, lparam);
    if (msg == WM_CTLCOLORSTATIC && lparam)
        return box->WmLabelColour(wparam, lparam);
    return CallWindowProcW(box->labelWndProc, window, msg, wparam, lparam);
}

} // namespace Qvist::XUL
