// The id of the list item a combo box's pick names: the list's item at the event's index.
#pragma once
#include "core/EventArg.h"
#include "ui/components/lists/ComboBox.h"

#include <cstdint>
#include <string>

namespace Qvist {

inline std::wstring pickedId(const EventArg<XUL::ComboBox>& event) {
    return event.getSender().getData()->at(static_cast<uint64_t>(event.getVarData())).getId();
}

} // namespace Qvist
