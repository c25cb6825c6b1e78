#include "ui/components/tabs/TabPanel.h"

#include "ui/components/peers/TabPanelPeer.h"

#include <algorithm>

namespace Qvist::XUL {

TabPanel::TabPanel(SmartPtr<Toolkit> toolkit) : Visible(toolkit) {}

TabPanel::~TabPanel() = default;

void TabPanel::realise() {
    peer = constructPeer("TabPanel");
    for (const SmartPtr<TabPage>& page : pages)
        page->realise();
}

void TabPanel::show() {
    if (!isRealised())
        realise();
    for (const SmartPtr<TabPage>& page : pages)
        page->show();
    // Both signals come first: the peer's show returns only when the sheet has closed.
    visible = true;
    showing.emit(eventArg());
    invalidate();
    shown.emit(eventArg());
    if (isRealised())
        peer->show();
}

void TabPanel::doLayout() {
    for (const SmartPtr<TabPage>& page : pages)
        page->doLayout();
    Visible::doLayout();
}

void TabPanel::addPage(SmartPtr<TabPage> page) {
    pages.push_back(page);
    page->setParent(this);
}

void TabPanel::removePage(const std::wstring& id) {
    auto it = std::find_if(pages.begin(), pages.end(),
                           [&](const SmartPtr<TabPage>& p) { return p->getId() == id; });
    if (it == pages.end())
        return;
    (*it)->setParent(RawPtr<Visible>());
    pages.erase(it);
}

void TabPanel::setSelectedPage(int index) {
    selectedPage = index;
    if (SmartPtr<TabPanelPeer> sheet = peer)
        sheet->setSelectedPage(index);
}

void TabPanel::setEnabledOkButton(bool enabled) {
    if (SmartPtr<TabPanelPeer> sheet = peer)
        sheet->setEnabledOkButton(enabled);
}

void TabPanel::setTitle(const std::wstring& value) {
    title = !value.empty() && value[0] == L'$' ? toolkit->getLocalise().localiseString(value) : value;
}

void TabPanel::setButtonText(std::wstring& member, const std::wstring& text,
                             void (TabPanelPeer::*set)(const std::wstring&)) {
    member = text;
    if (SmartPtr<TabPanelPeer> sheet = peer)
        (sheet.get()->*set)(toolkit->getLocalise().localiseString(text));
}

void TabPanel::setOk(const std::wstring& text) {
    setButtonText(labelOk, text, &TabPanelPeer::setOk);
}

void TabPanel::setApply(const std::wstring& text) {
    setButtonText(labelApply, text, &TabPanelPeer::setApply);
}

void TabPanel::setCancel(const std::wstring& text) {
    setButtonText(labelCancel, text, &TabPanelPeer::setCancel);
}

void TabPanel::setHelp(const std::wstring& text) {
    setButtonText(labelHelp, text, &TabPanelPeer::setHelp);
}

} // namespace Qvist::XUL
