#include "ui/components/dialogs/ModalDialog.h"

#include "ui/components/peers/DialogPeer.h"

namespace Qvist::XUL {

ModalDialog::ModalDialog(SmartPtr<Toolkit> toolkit) : Dialog(toolkit, DialogCloseAction::Close) {}

ModalDialog::ModalDialog(SmartPtr<Toolkit> toolkit, SmartPtr<Visible> owner, const std::wstring& text)
    : Dialog(toolkit, owner, DialogCloseAction::Close) {
    setTitle(text);
}

void ModalDialog::realise() {
    peer = constructPeer("ModalDialog");
}

void ModalDialog::close() {
    if (SmartPtr<DialogPeer> dialogPeer = peer)
        dialogPeer->close();
}

} // namespace Qvist::XUL
