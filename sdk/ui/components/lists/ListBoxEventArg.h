// The entry a list box's user picked: its index as var data (sign kept) and as a member.
#pragma once
#include "core/EventArg.h"

#include <cstdint>

namespace Qvist::XUL {

class ListBox;

class ListBoxEventArg : public EventArg<ListBox> {
public:
    ListBoxEventArg(SmartPtr<ListBox> sender, int index)
        : EventArg<ListBox>(sender, static_cast<size_t>(static_cast<int64_t>(index))),
          selectedPosition(index) {}
    ListBoxEventArg(const ListBoxEventArg&) = default;
    ListBoxEventArg& operator=(const ListBoxEventArg&) = default;

    int selectedIndex() const { return selectedPosition; }

    int32_t selectedPosition;
};

} // namespace Qvist::XUL
