// The peer of a message popup ("MessagePopup"): asks the user with a system message box while it
// is made and stores the answer as the model's result. It has no window of its own.
#pragma once
#include "ui/components/peers/win32/Win32ModalDialog.h"

namespace Qvist::XUL {

class MessagePopup;

class Win32MessagePopup : public Win32ModalDialog {
public:
    Win32MessagePopup(RawPtr<MessagePopup> popup, SmartPtr<Win32Peer> parent);
    // The box was shown while the peer was made: showing the popup again opens nothing.
    void show() override {}
};

} // namespace Qvist::XUL
