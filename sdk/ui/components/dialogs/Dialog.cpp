#include "ui/components/dialogs/Dialog.h"

#include "ui/components/peers/DialogPeer.h"

namespace Qvist::XUL {

Dialog::Dialog(SmartPtr<Toolkit> toolkit, DialogCloseAction action)
    : Container(toolkit), closeAction(action) {
    layoutRoot = true;
}

Dialog::Dialog(SmartPtr<Toolkit> toolkit, SmartPtr<Visible> owner, DialogCloseAction action)
    : Dialog(toolkit, action) {
    setParent(owner.get());
}

void Dialog::show() {
    if (!isRealised())
        realise();
    invalidateTree();
    setActualSize(getPreferredSize());
    validate();
    Container::show();
}

void Dialog::realise() {
    peer = constructPeer("Dialog");
    Container::realise();
}

void Dialog::close() {
    SmartPtr<DialogPeer> dialogPeer = peer;
    if (!dialogPeer)
        return;
    switch (closeAction) {
    case DialogCloseAction::Exit:
    case DialogCloseAction::Close:
        dialogPeer->close();
        break;
    case DialogCloseAction::Hide:
        dialogPeer->hide();
        break;
    case DialogCloseAction::Minimise:
        dialogPeer->minimise();
        break;
    }
}

void Dialog::setTitle(const std::wstring& value) {
    title = value;
    if (SmartPtr<DialogPeer> dialogPeer = peer)
        dialogPeer->setTitle(title);
}

void Dialog::minimise() {
    windowState = WindowState::Minimised;
    if (SmartPtr<DialogPeer> dialogPeer = peer)
        dialogPeer->minimise();
}

void Dialog::maximise() {
    windowState = WindowState::Maximised;
    if (SmartPtr<DialogPeer> dialogPeer = peer)
        dialogPeer->maximise();
}

void Dialog::restore() {
    windowState = WindowState::Restored;
    if (SmartPtr<DialogPeer> dialogPeer = peer)
        dialogPeer->restore();
}

void Dialog::setWindowState(WindowState state) {
    switch (state) {
    case WindowState::Minimised:
        minimise();
        break;
    case WindowState::Maximised:
        maximise();
        break;
    case WindowState::Restored:
        restore();
        break;
    }
}

void Dialog::setClosable(bool value) {
    closeable = value;
    if (SmartPtr<DialogPeer> dialogPeer = peer)
        dialogPeer->disableClose(!value);
}

void Dialog::setMinimisable(bool value) {
    minimisable = value;
    if (SmartPtr<DialogPeer> dialogPeer = peer)
        dialogPeer->disableMinimise(!value);
}

void Dialog::setMaximisable(bool value) {
    maximisable = value;
    if (SmartPtr<DialogPeer> dialogPeer = peer)
        dialogPeer->disableMaximise(!value);
}

} // namespace Qvist::XUL
