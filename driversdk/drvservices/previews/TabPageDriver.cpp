#include "previews/TabPageDriver.h"

#include "core/TextConv.h"
#include "ui/components/tabs/TabPanel.h"

namespace Qvist::XUL {

TabPageDriver::TabPageDriver(SmartPtr<Toolkit> toolkit) : TabPage(toolkit) {}

TabPageDriver::~TabPageDriver() = default;

void TabPageDriver::realise() {
    peer = constructPeer("TabPageDriver");
}

std::wstring TabPageDriver::getAttribute(const std::wstring& key) {
    if (key != L"selected")
        return Visible::getAttribute(key);
    auto* panel = dynamic_cast<TabPanel*>(getParent().get());
    if (!panel)
        return stringifyW(false);
    const int selected = panel->getSelectedPage();
    const auto& pages = panel->getPages();
    const bool mine =
        selected >= 0 && static_cast<size_t>(selected) < pages.size() && pages[selected].get() == this;
    return stringifyW(mine);
}

} // namespace Qvist::XUL
