// Recording peers of the dialogs, message popups, sub-dialogs and tabbed sheets. A modal peer's
// show makes its window (realising the dialog's children, as the platform peers do), runs the
// next action the test scripted in the peer log, and returns; the user actions close a window,
// press a sheet's buttons, activate a page and make a page's window.
#pragma once
#include "testing/RecordingPeers.h"
#include "ui/components/peers/DialogPeer.h"
#include "ui/components/peers/TabPagePeer.h"
#include "ui/components/peers/TabPanelPeer.h"

namespace QvTesting {

class RecordingDialogPeer : public RecordingPeer, public Qvist::XUL::DialogPeer {
public:
    using RecordingPeer::RecordingPeer;
    void setTitle(const std::wstring& title) override;
    void minimise() override;
    void maximise() override;
    void restore() override;
    void close() override;
    void disableClose(bool disabled) override;
    void disableMinimise(bool disabled) override;
    void disableMaximise(bool disabled) override;

    // The window's close box: the dialog's own close.
    virtual void userClose();
};

class RecordingModalDialogPeer : public RecordingDialogPeer {
public:
    using RecordingDialogPeer::RecordingDialogPeer;
    // Makes the window, runs the user's scripted action, returns.
    void show() override;

protected:
    // Realises the children, lays them out at the preferred size and applies a close
    // permission taken away before.
    void makeWindow();
};

class RecordingMessagePopupPeer : public RecordingDialogPeer {
public:
    // Asks the user while it is made: the scripted action answers (or not).
    RecordingMessagePopupPeer(Qvist::SmartPtr<PeerLog> log, std::string kind,
                              Qvist::RawPtr<Qvist::XUL::Visible> owner,
                              Qvist::SmartPtr<Qvist::XUL::Peer> parent);
};

class RecordingSubDialogPeer : public RecordingModalDialogPeer {
public:
    using RecordingModalDialogPeer::RecordingModalDialogPeer;
    // When closeable, raises cancelling and closes unless a slot cancels.
    void userClose() override;
};

class RecordingTabPagePeer : public RecordingPeer, public Qvist::XUL::TabPagePeer {
public:
    using RecordingPeer::RecordingPeer;
    void setLabel(const std::wstring& label) override;

    // Realises the page's children once, then raises initialised.
    void makeWindow();
    bool hasWindow() const { return window_; }

private:
    bool window_ = false;
};

class RecordingTabPanelPeer : public RecordingPeer, public Qvist::XUL::TabPanelPeer {
public:
    using RecordingPeer::RecordingPeer;
    void setSelectedPage(int page) override;
    void setEnabledOkButton(bool enabled) override;
    void setApply(const std::wstring& text) override;
    void setOk(const std::wstring& text) override;
    void setCancel(const std::wstring& text) override;
    void setHelp(const std::wstring& text) override;
    // Opens the sheet on the selected page (making its window), runs the scripted action,
    // returns.
    void show() override;

    // OK or Apply Now through the accept protocol; false when a page or the panel vetoed. A
    // successful OK closes the sheet (recorded "close").
    bool pressOk();
    bool pressApply();
    void pressCancel();
    void pressHelp();
    // The user picks page `index`: selected, its window made, activated.
    void activatePage(int index);

private:
    bool accept(bool apply);
};

void addDialogKinds(RecordingPeerFactory& factory);

} // namespace QvTesting
