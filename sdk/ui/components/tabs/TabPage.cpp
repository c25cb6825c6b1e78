#include "ui/components/tabs/TabPage.h"

#include "ui/components/layout/BoxLayout.h"
#include "ui/components/peers/TabPagePeer.h"

namespace Qvist::XUL {

TabPage::TabPage(SmartPtr<Toolkit> toolkit) : Container(toolkit) {
    layout = new VBox(0);
    layoutRoot = true;
}

TabPage::~TabPage() = default;

void TabPage::realise() {
    peer = constructPeer("TabPage");
}

void TabPage::setLabel(const std::wstring& value) {
    label = value;
    if (SmartPtr<TabPagePeer> pagePeer = peer)
        pagePeer->setLabel(toolkit->getLocalise().localiseString(label));
}

} // namespace Qvist::XUL
