// The choice made in a context menu, reported with the menu's model as sender.
#pragma once
#include "core/EventArg.h"
#include "ui/components/Forward.h"

#include <cstdint>

namespace Qvist::XUL {

enum class PopupMenuDataEventType : int32_t {
    Selected = 2, // the user chose the item
};

class PopupMenuDataEventArg : public EventArgRef<PopupMenuData> {
public:
    PopupMenuDataEventArg(PopupMenuData& sender, uint64_t index, PopupMenuDataEventType type)
        : EventArgRef<PopupMenuData>(sender), index(index), type(type) {}

    uint64_t index;
    PopupMenuDataEventType type;
};

} // namespace Qvist::XUL
