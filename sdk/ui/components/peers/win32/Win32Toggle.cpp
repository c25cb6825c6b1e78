#include "ui/components/peers/win32/Win32Toggle.h"

#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/ToggleButton.h"
#include "ui/components/peers/win32/Win32Drawing.h"

#include <algorithm>

namespace Qvist::XUL {

Win32Toggle::Win32Toggle(RawPtr<Toggle> model, SmartPtr<Win32Peer> parent, DWORD style) : owner(model) {
    hwnd = createChild(0, L"BUTTON", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                       parent ? parent->getHWND() : nullptr);
    setWndProc();
}

Win32Toggle::~Win32Toggle() {
    // The control lets go of the picture before it is freed.
    if (IsWindow(hwnd))
        SendMessageW(hwnd, BM_SETIMAGE, IMAGE_BITMAP, 0);
}

RawPtr<Visible> Win32Toggle::getComponent() {
    return owner.get();
}

void Win32Toggle::setLabel(const std::wstring& label) {
    std::wstring shown = expandShortKey(label);
    SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    calculateMinSize();
}

void Win32Toggle::setImage(SmartPtr<Image> image) {
    SmartPtr<RawImage> raw = rawImageOf(image);
    HBITMAP bitmap = raw ? raw->convertToHBITMAP(hwnd) : nullptr;
    SendMessageW(hwnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    shownImage_ = bitmap ? raw : nullptr;
    calculateMinSize();
}

void Win32Toggle::setChecked(bool checked) {
    SendMessageW(hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

Dimension Win32Toggle::getMinimumSize() {
    return minimumSize;
}

void Win32Toggle::calculateMinSize() {
    SIZE extent{0, 0};
    GetTextSize(displayedText(*owner, owner->getLabel()), &extent);
    uint32_t width = static_cast<uint32_t>(extent.cx) + 17;
    uint32_t height = std::max<uint32_t>(static_cast<uint32_t>(extent.cy), 17);
    if (SmartPtr<Image> image = owner->getImage()) {
        width += static_cast<uint32_t>(image->getWidth());
        height += static_cast<uint32_t>(image->getHeight());
    }
    minimumSize = Dimension(width, height);
}

LRESULT Win32Toggle::WmCommand(WPARAM wparam, LPARAM) {
    if (HIWORD(wparam) != BN_CLICKED)
        return 0;
    owner->setChecked(!owner->isChecked());
    owner->emitChangeAndClick();
    return 1;
}

Win32CheckBox::Win32CheckBox(RawPtr<CheckBox> model, SmartPtr<Win32Peer> parent)
    : Win32Toggle(model.get(), parent, BS_AUTOCHECKBOX) {}

Win32ToggleButton::Win32ToggleButton(RawPtr<ToggleButton> model, SmartPtr<Win32Peer> parent)
    : Win32Toggle(model.get(), parent, BS_PUSHLIKE | BS_CHECKBOX) {}

} // namespace Qvist::XUL
