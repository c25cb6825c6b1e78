// The peer of a tab panel's page ("TabPage"): a property-sheet page made from an in-memory
// dialog template, whose notifications become the page's and the tab panel's signals. The page
// record (getPropSheetPtr) also serves a sheet that somebody else runs.
#pragma once
#include "ui/components/peers/TabPagePeer.h"
#include "ui/components/peers/win32/DialogTemplate.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include "commctrl.h"

#include <memory>

namespace Qvist::XUL {

class TabPage;
class Win32TabPanel;

class Win32TabPage : public Win32Peer, public TabPagePeer {
public:
    // WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT | DS_3DLOOK.
    static constexpr DWORD kTemplateStyle = 0x50000444;

    // `parent` must be the tab panel's peer.
    Win32TabPage(RawPtr<TabPage> tabPage, SmartPtr<Win32Peer> parent);
    ~Win32TabPage() override;

    void setLabel(const std::wstring& label) override;
    RawPtr<Visible> getComponent() override;
    LRESULT WmNotify(WPARAM wparam, LPARAM lparam) override;
    LRESULT WmSize(WPARAM type, uint16_t width, uint16_t height) override;
    // Work of a subclass when an accept goes through; nothing here.
    virtual void doOnAccept();
    // The page window exists: the peer takes it and realises the page's children (anew each time
    // the sheet makes the page again).
    virtual LRESULT WmInitDialog(HWND window, WPARAM wparam, LPARAM lparam);

    // The page record, complete with its dialog procedure and this peer as its lParam; it and
    // its template stay valid for as long as the peer lives.
    PROPSHEETPAGEW* getPropSheetPtr() { return &propSheetPage; }
    static INT_PTR CALLBACK DlgProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);

protected:
    // Grows the page, the sheet and its tab control to the page's content, and lays it out.
    void WmTabResize();
    void windowDestroyed() override;

    SmartPtr<Win32TabPanel> tabPanelPeer;
    RawPtr<TabPage> tabPage;
    PROPSHEETPAGEW propSheetPage{};
    std::wstring pageTitle;

private:
    // An accept from OK (closing) or Apply Now.
    void apply(bool applyButton);
    std::unique_ptr<DialogTemplate> template_;
};

} // namespace Qvist::XUL
