// Looking items of a combo box's list up by identifier without the list's own look-up, which
// throws for an identifier it lacks.
#pragma once
#include "core/SmartPtr.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Qvist::XUL {

// The combo box's list as the default list kind; null for none or another kind.
inline SmartPtr<DefaultListData> defaultListOf(ComboBox& box) {
    return SmartPtr<DefaultListData>(box.getData());
}

// The index of the first item with that identifier; none when no item has it.
inline std::optional<uint64_t> indexOf(DefaultListData& list, const std::wstring& id) {
    for (uint64_t i = 0; i < list.size(); ++i)
        if (list.at(i).getId() == id)
            return i;
    return std::nullopt;
}

} // namespace Qvist::XUL
