// What changed in a list model, sent with the model as a non-owning sender.
#pragma once
#include "core/EventArg.h"

#include <cstdint>

namespace Qvist::XUL {

class ListData;

enum ListDataEventType : int32_t {
    ItemInserted = 0,     // onContentChange: position of the new entry
    ItemRemoved = 1,      // onContentChange: position of the entry, still present
    ItemUpdated = 2,      // onContentChange: label, picture or state changed
    SelectionChanged = 3, // onSelectionChange: the new selected index
};

class ListDataEventArg : public EventArgRef<ListData> {
public:
    ListDataEventArg(ListData& sender, uint64_t index, ListDataEventType type)
        : EventArgRef<ListData>(sender), index(index), type(type) {}
    ListDataEventArg(const ListDataEventArg&) = default;
    ListDataEventArg& operator=(const ListDataEventArg&) = default;

    uint64_t index;
    ListDataEventType type;
};

} // namespace Qvist::XUL
