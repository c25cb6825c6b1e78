#include "ui/components/peers/win32/Win32SubDialog.h"

#include "ui/components/dialogs/SubDialog.h"

namespace Qvist::XUL {

Win32SubDialog::Win32SubDialog(RawPtr<SubDialog> model, SmartPtr<Win32Peer> parent)
    : Win32ModalDialog(model.get(), parent) {}

void Win32SubDialog::init() {
    if (parentPeer)
        parentWindow = parentPeer->getHWND();
    previousForeground = GetForegroundWindow();
    runBox(parentWindow, parentWindow ? 0 : WS_EX_TOPMOST, &Win32SubDialog::DialogProc);
}

void Win32SubDialog::close() {
    // The window that had the foreground may have gone since.
    if (!parentWindow && previousForeground && IsWindow(previousForeground))
        SetForegroundWindow(previousForeground);
    EndDialog(hwnd, 0);
}

bool Win32SubDialog::setID(int id) {
    if (!hwnd || !IsWindow(hwnd))
        return false;
    // A previous id of 0 also gives 0: only the last error tells that apart from a failure.
    SetLastError(ERROR_SUCCESS);
    return SetWindowLongPtrW(hwnd, GWLP_ID, id) != 0 || GetLastError() == ERROR_SUCCESS;
}

void Win32SubDialog::wmclose() {
    auto* model = dynamic_cast<SubDialog*>(dialog.get());
    if (!model || !model->isCloseable())
        return;
    SubDialogEventArg arg{SmartPtr<SubDialog>(model)};
    model->cancelling.emit(arg);
    if (!arg.isCancelled())
        close();
}

INT_PTR CALLBACK Win32SubDialog::DialogProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
    return guardedProc(
        "Win32SubDialog.cpp", "Qvist::XUL::Win32SubDialog::DialogProc",
        [&]() -> INT_PTR {
            // The close button, and the cancel command that no control sent (Escape without a
            // Cancel button). Enter without an OK button sends IDOK the same way: that is no
            // request to cancel.
            bool closeRequest = msg == WM_CLOSE || (msg == WM_COMMAND && HIWORD(wparam) == 0 && lparam == 0 &&
                                                    LOWORD(wparam) == IDCANCEL);
            auto* peer = closeRequest ? dynamic_cast<Win32SubDialog*>(getPeerFromHWND(window)) : nullptr;
            if (!peer)
                return Win32ModalDialog::DialogProc(window, msg, wparam, lparam);
            peer->wmclose();
            SetWindowLongPtrW(window, DWLP_MSGRESULT, 0);
            return TRUE;
        },
        []() -> INT_PTR { return FALSE; });
}

} // namespace Qvist::XUL
