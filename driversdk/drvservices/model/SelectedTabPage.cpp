#include "model/SelectedTabPage.h"

#include "ui/components/tabs/TabPanel.h"

#include <utility>

namespace Qvist {

bool isSelectedTabPage(SmartPtr<XUL::GUI> gui, const std::wstring& id) {
    SmartPtr<XUL::TabPanel> panel = gui ? SmartPtr<XUL::TabPanel>(gui->getRoot()) : nullptr;
    if (!panel)
        return false;
    const int selected = panel->getSelectedPage();
    const auto& pages = std::as_const(*panel).getPages();
    return selected >= 0 && static_cast<size_t>(selected) < pages.size() &&
           pages[static_cast<size_t>(selected)]->getId() == id;
}

} // namespace Qvist
