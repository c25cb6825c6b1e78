#include "ui/components/lists/PopupMenu.h"

#include "ui/components/peers/PopupMenuPeer.h"

namespace Qvist::XUL {

PopupMenu::PopupMenu(SmartPtr<Toolkit> toolkit, SmartPtr<PopupMenuData> model)
    : Visible(toolkit), data(model ? model : SmartPtr<PopupMenuData>(new DefaultPopupMenuData)) {}

PopupMenu::PopupMenu(SmartPtr<Toolkit> toolkit,
                     const std::vector<std::pair<std::wstring, std::wstring>>& entries)
    : PopupMenu(toolkit, SmartPtr<PopupMenuData>(new DefaultPopupMenuData(entries))) {}

PopupMenu::~PopupMenu() = default;

void PopupMenu::realise() {
    peer = constructPeer("PopupMenu");
}

void PopupMenu::showMenu(RawPtr<Visible> component, int x, int y) {
    if (auto* p = dynamic_cast<PopupMenuPeer*>(peer.get()))
        p->showMenu(component, x, y);
}

void PopupMenu::reportChoice(RawPtr<Visible> component, Point position, uint64_t index,
                             PopupMenuV3Item* item) {
    SmartPtr<Visible> shownFor(component.get());
    if (auto* v3 = dynamic_cast<PopupMenuV3*>(this)) {
        if (!item)
            return;
        if (item->hasCheckbox())
            item->setChecked(!item->isChecked());
        PopupMenuV3EventArg arg(v3, shownFor, *item);
        arg.position = position;
        v3->onItemSelect.emit(arg);
    } else if (auto* v2 = dynamic_cast<PopupMenuV2*>(this)) {
        PopupMenuDataEventArgV2 arg(*data, shownFor, index, PopupMenuDataEventType::Selected);
        arg.position = position;
        v2->onSelect.emit(arg);
    } else {
        data->setSelectedIndex(index);
        if (component)
            component->popupMenuSelected.emit(
                PopupMenuDataEventArg(*data, index, PopupMenuDataEventType::Selected));
    }
}

PopupMenuV2::PopupMenuV2(SmartPtr<Toolkit> toolkit, SmartPtr<PopupMenuData> model)
    : PopupMenu(toolkit, model) {}

PopupMenuV2::~PopupMenuV2() = default;

PopupMenuV3::PopupMenuV3(SmartPtr<Toolkit> toolkit, SmartPtr<PopupMenuData> model)
    : PopupMenuV2(toolkit, model) {}

PopupMenuV3::~PopupMenuV3() = default;

SmartPtr<PopupMenuV3Data> PopupMenuV3::getData() const {
    return SmartPtr<PopupMenuV3Data>(dynamic_cast<PopupMenuV3Data*>(data.get()));
}

} // namespace Qvist::XUL
