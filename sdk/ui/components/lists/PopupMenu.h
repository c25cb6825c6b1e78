// Context menus in three generations, each reporting the chosen item its own way: the first
// through the model's selection and the owner's popupMenuSelected, the second through its own
// onSelect, the third with the chosen item object (check marks toggled first, sub-menus too).
#pragma once
#include "core/Point.h"
#include "ui/components/base/PopupMenuDataEventArg.h"
#include "ui/components/base/Visible.h"
#include "ui/components/lists/PopupMenuData.h"

#include <utility>
#include <vector>

namespace Qvist::XUL {

class PopupMenuDataEventArgV2 : public PopupMenuDataEventArg {
public:
    PopupMenuDataEventArgV2(PopupMenuData& sender, SmartPtr<Visible> component, uint64_t index,
                            PopupMenuDataEventType type)
        : PopupMenuDataEventArg(sender, index, type), component(component) {}

    Point position{0, 0}; // where the menu was opened, in screen coordinates
    SmartPtr<Visible> component;
};

class PopupMenuV3;

class PopupMenuV3EventArg : public EventArg<PopupMenuV3> {
public:
    PopupMenuV3EventArg(SmartPtr<PopupMenuV3> sender, SmartPtr<Visible> component, PopupMenuV3Item& item)
        : EventArg<PopupMenuV3>(sender), item(item), component(component) {}

    Point position{0, 0};
    PopupMenuV3Item& item; // the chosen item, perhaps of a sub-menu
    SmartPtr<Visible> component;
};

class PopupMenu : public Visible {
public:
    PopupMenu(SmartPtr<Toolkit> toolkit, SmartPtr<PopupMenuData> data);
    // One plain item per pair of (value, label).
    PopupMenu(SmartPtr<Toolkit> toolkit, const std::vector<std::pair<std::wstring, std::wstring>>& entries);
    ~PopupMenu() override;

    void realise() override;
    SmartPtr<PopupMenuData> getData() const { return data; }
    // Shows the menu for `component` at a screen position and returns once the user chose or
    // dismissed it; an unrealised menu does nothing.
    void showMenu(RawPtr<Visible> component, int x, int y);

    // Reports the user's choice by the menu's generation, as the peers do: `index` is the
    // position in the top-level menu, `item` the chosen item object of a third-generation menu.
    void reportChoice(RawPtr<Visible> component, Point position, uint64_t index, PopupMenuV3Item* item);

protected:
    SmartPtr<PopupMenuData> data;
};

class PopupMenuV2 : public PopupMenu {
public:
    Signal<PopupMenuDataEventArgV2&> onSelect;

    PopupMenuV2(SmartPtr<Toolkit> toolkit, SmartPtr<PopupMenuData> data);
    ~PopupMenuV2() override;

    RawPtr<Visible> getComponent() const { return component; }
    void setComponent(RawPtr<Visible> value) { component = value; }

protected:
    RawPtr<Visible> component;
};

class PopupMenuV3 : public PopupMenuV2 {
public:
    Signal<PopupMenuV3EventArg&> onItemSelect;

    PopupMenuV3(SmartPtr<Toolkit> toolkit, SmartPtr<PopupMenuData> data);
    ~PopupMenuV3() override;

    // Null when the model has no third-generation items.
    SmartPtr<PopupMenuV3Data> getData() const;
};

} // namespace Qvist::XUL
