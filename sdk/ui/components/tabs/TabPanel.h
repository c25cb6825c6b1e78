// A tabbed property sheet: its pages (held in their own list, not as children), the title, the
// texts of OK, Apply Now, Cancel and Help, the selected page, and the signals through which the
// owner takes part in accepting, cancelling and help.
#pragma once
#include "core/EventArg.h"
#include "core/Signal.h"
#include "ui/components/base/Visible.h"
#include "ui/components/peers/Forward.h"
#include "ui/components/tabs/PreAcceptEventArg.h"
#include "ui/components/tabs/TabPage.h"

#include <string>
#include <vector>

namespace Qvist::XUL {

class TabPanel : public Visible {
public:
    Signal<SmartPtr<PreAcceptPanel>> preAccept; // after every created page approved
    Signal<EventArg<TabPanel>> accepted;
    Signal<EventArg<TabPanel>> cancelling;
    Signal<EventArg<TabPanel>> helpRequested;

    explicit TabPanel(SmartPtr<Toolkit> toolkit);
    ~TabPanel() override;

    // Realises the sheet and its pages, raises showing and shown, then runs the sheet (the
    // peer returns when it closes).
    void show() override;
    void realise() override;
    void doLayout() override;

    // Appends the page and becomes its parent; realises nothing.
    void addPage(SmartPtr<TabPage> page);
    // The first page with exactly this id leaves the list and forgets its parent; the open
    // sheet is not told.
    void removePage(const std::wstring& id);
    const std::vector<SmartPtr<TabPage>>& getPages() const { return pages; }
    // The sheet makes its pages in this order: callers may reorder them before it is shown.
    std::vector<SmartPtr<TabPage>>& getPages() { return pages; }
    uint64_t getNumPages() const { return pages.size(); }
    int getSelectedPage() const { return selectedPage; }
    void setSelectedPage(int index);
    void setEnabledOkButton(bool enabled);

    // A title starting with "$" is stored localised, any other as given.
    void setTitle(const std::wstring& value);
    std::wstring getTitle() const { return title; }
    // Stored as given; a realised sheet gets them localised.
    void setOk(const std::wstring& text);
    void setApply(const std::wstring& text);
    void setCancel(const std::wstring& text);
    void setHelp(const std::wstring& text);
    const std::wstring& getLabelok() const { return labelOk; }
    const std::wstring& getLabelapply() const { return labelApply; }
    const std::wstring& getLabelcancel() const { return labelCancel; }
    const std::wstring& getLabelhelp() const { return labelHelp; }
    void hideApplyNowButton(bool hidden) { applyNowHidden = hidden; }
    bool isApplyNowButtonHidden() const { return applyNowHidden; }

    // Which button the last accept came from.
    void setApplyButtonSelectedTabPanel() { applyButtonSelected = true; }
    void setOKButtonSelectedTabPanel() { applyButtonSelected = false; }
    bool isApplyButtonTabPanel() const { return applyButtonSelected; }

protected:
    std::vector<SmartPtr<TabPage>> pages;
    std::wstring title;
    std::wstring labelOk;
    std::wstring labelApply;
    std::wstring labelCancel;
    std::wstring labelHelp;
    int selectedPage = 0;
    bool applyButtonSelected = false;
    bool applyNowHidden = false;

private:
    // Stores the text and gives a realised sheet its localised form through `set`.
    void setButtonText(std::wstring& member, const std::wstring& text,
                       void (TabPanelPeer::*set)(const std::wstring&));
};

} // namespace Qvist::XUL
