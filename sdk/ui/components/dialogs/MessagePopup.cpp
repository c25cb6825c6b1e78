#include "ui/components/dialogs/MessagePopup.h"

namespace Qvist::XUL {

MessagePopup::MessagePopup(SmartPtr<Toolkit> toolkit, SmartPtr<Visible> owner, const std::wstring& text,
                           const std::wstring& caption, MessageType messageType,
                           ButtonCombination combination)
    : ModalDialog(toolkit, owner, caption), message(text), type(messageType), buttons(combination) {}

void MessagePopup::realise() {
    peer = constructPeer("MessagePopup");
}

} // namespace Qvist::XUL
