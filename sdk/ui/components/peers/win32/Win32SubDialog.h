// The peer of a sub-dialog ("SubDialog"): a modal dialog box whose owner may be a plain window,
// which stays on top and hands the foreground back when it has no owner, and whose closing by
// the close button or the cancel command first asks the model's `cancelling` slots, which may
// refuse.
#pragma once
#include "ui/components/peers/win32/Win32ModalDialog.h"

namespace Qvist::XUL {

class SubDialog;

class Win32SubDialog : public Win32ModalDialog {
public:
    Win32SubDialog(RawPtr<SubDialog> dialog, SmartPtr<Win32Peer> parent);

    // Gives the foreground back to the window that had it, when the box has no owner.
    void close() override;
    void init() override;

    // The owner for callers that hold a plain window; a parent peer overrides it at init.
    void setParentHWND(HWND window) { parentWindow = window; }
    HWND getParentHWND() const { return parentWindow; }
    // The box's control id; false without a box or when it cannot be set.
    bool setID(int id);
    // A close request: dropped when the model may not be closed, refused by a cancelling slot.
    void wmclose();

    static INT_PTR CALLBACK DialogProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);

private:
    HWND parentWindow = nullptr;
    HWND previousForeground = nullptr;
};

} // namespace Qvist::XUL
