#include "ui/components/peers/win32/Win32RadioButton.h"

#include "ui/components/buttons/RadioButton.h"

namespace Qvist::XUL {

namespace {

bool keyDown(int key) {
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

} // namespace

Win32RadioButton::Win32RadioButton(RawPtr<RadioButton> model, SmartPtr<Win32Peer> parent)
    : Win32Toggle(model.get(), parent, BS_RADIOBUTTON), radio_(model) {}

LRESULT Win32RadioButton::WmCommand(WPARAM wparam, LPARAM lparam) {
    if (HIWORD(wparam) != BN_CLICKED)
        return Win32Toggle::WmCommand(wparam, lparam);
    // A click that an arrow key brought about: the key handling does the work.
    bool arrow = keyDown(VK_LEFT) || keyDown(VK_UP) || keyDown(VK_RIGHT) || keyDown(VK_DOWN);
    if (radio_->getGroup() && !keyDown(VK_MENU) && arrow)
        return 1;
    if (!radio_->isChecked()) {
        radio_->setChecked(true);
        radio_->emitChangeAndClick();
    }
    return 1;
}

LRESULT Win32RadioButton::SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* group = dynamic_cast<RadioGroupV2*>(radio_->getGroup().get());
    if (msg == WM_KEYUP && group) {
        RawPtr<RadioButton> chosen;
        if (wparam == VK_LEFT || wparam == VK_UP)
            chosen = group->selectPrevious(radio_);
        else if (wparam == VK_RIGHT || wparam == VK_DOWN)
            chosen = group->selectNext(radio_);
        else
            return Win32Toggle::SubclassWndProc(msg, wparam, lparam);
        if (chosen) {
            chosen->emitChangeAndClick();
            if (auto* peer = dynamic_cast<Win32Peer*>(chosen->getPeer().get()))
                SetFocus(peer->getHWND());
        }
        return 1;
    }
    return Win32Toggle::SubclassWndProc(msg, wparam, lparam);
}

} // namespace Qvist::XUL
