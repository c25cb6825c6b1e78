#include "ui/components/peers/win32/Win32MessagePopup.h"

#include "ui/components/dialogs/MessagePopup.h"

namespace Qvist::XUL {

namespace {

UINT iconStyle(MessageType type) {
    switch (type) {
    case MessageType::Information:
        return MB_ICONINFORMATION;
    case MessageType::Warning:
        return MB_ICONWARNING;
    case MessageType::Error:
        return MB_ICONERROR;
    default:
        return 0;
    }
}

UINT buttonStyle(ButtonCombination buttons) {
    switch (buttons) {
    case ButtonCombination::OkCancel:
        return MB_OKCANCEL;
    case ButtonCombination::YesNo:
        return MB_YESNO;
    case ButtonCombination::YesNoCancel:
        return MB_YESNOCANCEL;
    default:
        return MB_OK;
    }
}

uint32_t modalResult(int answer) {
    switch (answer) {
    case IDOK:
        return ModalResult::Ok;
    case IDCANCEL:
        return ModalResult::Cancel;
    case IDYES:
        return ModalResult::Yes;
    case IDNO:
        return ModalResult::No;
    default:
        return ModalResult::None;
    }
}

} // namespace

Win32MessagePopup::Win32MessagePopup(RawPtr<MessagePopup> popup, SmartPtr<Win32Peer> parent)
    : Win32ModalDialog(popup.get(), parent) {
    UINT style = MB_SETFOREGROUND | iconStyle(popup->getType()) | buttonStyle(popup->getButtons());
    HWND owner = parentPeer ? parentPeer->getHWND() : nullptr;
    int answer = MessageBoxW(owner, displayed(popup->getMessage()).c_str(),
                             displayed(popup->getTitle()).c_str(), style);
    popup->setResult(modalResult(answer));
}

} // namespace Qvist::XUL
