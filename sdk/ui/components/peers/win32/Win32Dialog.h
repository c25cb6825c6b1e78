// The peer of a dialog window ("Dialog"): a resizable top-level window of the class "XUL_DIALOG"
// whose client area the dialog's layout fills. A dialog without a parent widget runs its own
// message loop while it is shown. Also the base of the modal dialog peers, which make their
// windows as dialog boxes instead.
#pragma once
#include "ui/components/peers/DialogPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

namespace Qvist::XUL {

class Dialog;

class Win32Dialog : public Win32Peer, public DialogPeer {
public:
    static constexpr const wchar_t* kClassName = L"XUL_DIALOG";

    // An unowned top-level window, hidden; the parent peer is not used.
    Win32Dialog(RawPtr<Dialog> dialog, SmartPtr<Win32Peer> parent);
    ~Win32Dialog() override;

    // Shows the window in the model's window state; without a parent widget, and unless its loop
    // already runs, runs the message loop until WM_QUIT or until the window is gone.
    void show() override;
    void hide() override;
    // `size` is the client size.
    void setSize(const Dimension& size) override;

    void setTitle(const std::wstring& title) override;
    void minimise() override;
    void maximise() override;
    void restore() override;
    void close() override;
    // Greying asks the current window menu; enabling reverts it to the default menu.
    void disableClose(bool disabled) override;
    void disableMinimise(bool disabled) override;
    void disableMaximise(bool disabled) override;

    RawPtr<Visible> getComponent() override;
    LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam, bool callDefault) override;
    // Lays the model out at the new client size, unless the peer itself changes the size.
    LRESULT WmSize(WPARAM type, uint16_t width, uint16_t height) override;

    bool isInModalLoop() const { return inModalLoop; }

protected:
    // Creates no window (the modal dialog peers).
    Win32Dialog();

    // Runs `change` with size messages ignored, then updates the window.
    template <class Change> void withoutSizeMessages(Change change) {
        suppressSize = true;
        change();
        suppressSize = false;
        UpdateWindow(hwnd);
    }
    // Also wakes the dialog's own loop, which ends when the window is gone.
    void windowDestroyed() override;
    void showWindowAs(int command);
    void greyMenuItem(UINT command, bool disabled);

    RawPtr<Dialog> dialog;
    bool suppressSize = false;
    bool inModalLoop = false;

private:
    // Whether this dialog's WM_DESTROY posted the quit that ends its loop.
    bool quitPosted_ = false;
};

} // namespace Qvist::XUL
