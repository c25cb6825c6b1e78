#include "ui/components/peers/win32/Win32ModalDialog.h"

#include "ui/components/Toolkit.h"
#include "ui/components/dialogs/ModalDialog.h"
#include "ui/components/peers/win32/DialogTemplate.h"
#include "ui/components/peers/win32/Win32Drawing.h"

#include "libloaderapi.h"
#include "wingdi.h"

namespace Qvist::XUL {

Win32ModalDialog::Win32ModalDialog(RawPtr<ModalDialog> model, SmartPtr<Win32Peer> parent)
    : parentPeer(parent) {
    dialog = model.get();
}

void Win32ModalDialog::show() {
    init();
}

void Win32ModalDialog::close() {
    EndDialog(hwnd, 0);
}

void Win32ModalDialog::init() {
    runBox(parentPeer ? parentPeer->getHWND() : nullptr, 0, &Win32ModalDialog::DialogProc);
}

void Win32ModalDialog::setHWND(HWND window) {
    hwnd = window;
    setWndProc();
}

std::wstring Win32ModalDialog::displayed(const std::wstring& text) {
    return displayedText(*dialog, text);
}

void Win32ModalDialog::runBox(HWND owner, DWORD exStyle, DLGPROC proc) {
    DialogTemplate block(kTemplateStyle, exStyle, kTemplateWidth, kTemplateHeight,
                         displayed(dialog->getTitle()));
    if (!block.get())
        return;
    // The box's own result is not used.
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), block.get(), owner, proc,
                            reinterpret_cast<LPARAM>(static_cast<Win32Peer*>(this)));
    // The box is gone, and with it the children's windows.
    releaseRetiredPeers();
}

void Win32ModalDialog::initDialog(HWND window) {
    setHWND(window);
    dialog->setPeer(SmartPtr<Peer>(static_cast<Peer*>(this)));
    disableClose(!dialog->isCloseable());
    realiseChildren();
    dialog->setActualSize(dialog->getPreferredSize());
    dialog->invalidateTree();
    dialog->validate();
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    dialog->setBackgroundColour(Colour(GetRValue(face), GetGValue(face), GetBValue(face)), true);
    LRESULT defaultId = SendMessageW(window, DM_GETDEFID, 0, 0);
    defaultButtonId = HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : 0;
    if (!parentPeer)
        SetForegroundWindow(window);
}

INT_PTR CALLBACK Win32ModalDialog::DialogProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
    return guardedProc(
        "Win32ModalDialog.cpp", "Qvist::XUL::Win32ModalDialog::DialogProc",
        [&]() -> INT_PTR {
            if (msg == WM_INITDIALOG) {
                auto* candidate = reinterpret_cast<Win32Peer*>(lparam);
                auto* peer = isLivePeer(candidate) ? dynamic_cast<Win32ModalDialog*>(candidate) : nullptr;
                if (peer)
                    peer->initDialog(window);
                return TRUE;
            }
            if (msg == WM_PAINT) {
                PAINTSTRUCT paint;
                BeginPaint(window, &paint);
                EndPaint(window, &paint);
                SetWindowLongPtrW(window, DWLP_MSGRESULT, 0);
                return TRUE;
            }
            Win32Peer* peer = getPeerFromHWND(window);
            if ((msg == WM_CLOSE || msg == kCloseMessage) && peer) {
                // The model's close is not asked.
                if (auto* box = dynamic_cast<DialogPeer*>(peer))
                    box->close();
                SetWindowLongPtrW(window, DWLP_MSGRESULT, 0);
                return TRUE;
            }
            if (!peer)
                return FALSE;
            LRESULT r = peer->WndProc(msg, wparam, lparam, false);
            if (r == kNotHandled)
                return FALSE;
            if (msg >= WM_CTLCOLOREDIT && msg <= WM_CTLCOLORSTATIC)
                return r;
            SetWindowLongPtrW(window, DWLP_MSGRESULT, r);
            return TRUE;
        },
        []() -> INT_PTR { return FALSE; });
}

} // namespace Qvist::XUL
