// The peer of a tab panel ("TabPanel"): runs a modal property sheet of the panel's pages and
// counts the pages' approvals of each OK or Apply Now. It makes no window of its own: its window
// is the first page window the sheet makes, which the page's peer owns. A subclass may hand the
// pages to a sheet that somebody else runs instead.
#pragma once
#include "ui/components/peers/TabPanelPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

namespace Qvist::XUL {

class TabPanel;
class Win32TabPage;

class Win32TabPanel : public Win32Peer, public TabPanelPeer {
public:
    Win32TabPanel(RawPtr<TabPanel> tabPanel, SmartPtr<Win32Peer> parent);
    // Leaves the first page's window to its page peer.
    ~Win32TabPanel() override;

    // Runs the sheet and returns when it closes.
    void show() override;
    // Selects the page (once per index) and applies the four button texts again.
    void setSelectedPage(int page) override;
    void setEnabledOkButton(bool enabled) override;
    void setApply(const std::wstring& text) override;
    void setOk(const std::wstring& text) override;
    void setCancel(const std::wstring& text) override;
    void setHelp(const std::wstring& text) override;

    RawPtr<Visible> getComponent() override;
    void init();
    // Takes the window only while the panel has none.
    void setHWND(HWND window);

protected:
    // A sheet of the pages is about to run: no page of it is made yet, nothing approved, no page
    // selected.
    void beginSheet();
    void setTitle(const std::wstring& text);
    // A page's part in an accept: 0 (the page refused), PSN_APPLY (the page approved),
    // PSN_QUERYCANCEL or PSN_HELP. Always 0.
    LRESULT WmNotify(unsigned code, bool applyButton);
    using Win32Peer::WmNotify;

    RawPtr<TabPanel> tabPanel;
    SmartPtr<Win32Peer> parentPeer;
    int32_t currentPage = -1;
    int32_t approvals = 0;
    int32_t createdPages = 0;

private:
    friend class Win32TabPage;
    // The sheet's button, or null while no page window exists.
    HWND sheetButton(int id);
    void setButtonText(int id, const std::wstring& text);
    // The peers of the model's pages, in page order (null for a page of another kind).
    std::vector<Win32TabPage*> pagePeers();
};

} // namespace Qvist::XUL
