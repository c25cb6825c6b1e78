// The peer of a modal dialog ("ModalDialog"): a dialog box made from an in-memory template and
// owned by the window of the parent widget's peer, whose contents are the model's children laid
// out by the framework. Showing it returns when the box has ended; answers travel through the
// model.
#pragma once
#include "ui/components/peers/win32/Win32Dialog.h"

namespace Qvist::XUL {

class ModalDialog;

class Win32ModalDialog : public Win32Dialog {
public:
    // What ends the box as the close button does.
    static constexpr UINT kCloseMessage = 0x9017;
    // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 240 x 120 dialog units.
    static constexpr DWORD kTemplateStyle = 0x80C80080;
    static constexpr short kTemplateWidth = 240;
    static constexpr short kTemplateHeight = 120;

    // Creates no window: the box is made by show.
    Win32ModalDialog(RawPtr<ModalDialog> dialog, SmartPtr<Win32Peer> parent);

    void show() override;
    void close() override;
    bool windowlessBetweenUses() const override { return true; }
    // Creates and runs the dialog box.
    virtual void init();
    void setHWND(HWND window);

    // The dialog procedure of the modal dialogs: the box's messages reach its peer's WndProc.
    static INT_PTR CALLBACK DialogProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);

protected:
    // Runs a box of the template's style with `exStyle`, owned by `owner`, until it ends; does
    // nothing when the template cannot be made.
    void runBox(HWND owner, DWORD exStyle, DLGPROC proc);
    // The text as the user reads it: localised, without access-key markers.
    std::wstring displayed(const std::wstring& text);

    SmartPtr<Win32Peer> parentPeer;

private:
    // WM_INITDIALOG: the peer takes the box, realises and lays out the children.
    void initDialog(HWND window);
};

} // namespace Qvist::XUL
