// The peer of a radio button: checking only (a click on a checked button does nothing), and the
// arrow keys step through the enabled members of its RadioGroupV2.
#pragma once
#include "ui/components/peers/win32/Win32Toggle.h"

namespace Qvist::XUL {

class RadioButton;

class Win32RadioButton : public Win32Toggle, public RadioButtonPeer {
public:
    Win32RadioButton(RawPtr<RadioButton> model, SmartPtr<Win32Peer> parent);

    LRESULT WmCommand(WPARAM wparam, LPARAM lparam) override;
    LRESULT SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) override;

private:
    RawPtr<RadioButton> radio_;
};

} // namespace Qvist::XUL
