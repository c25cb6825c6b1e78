// The event of a settings change: the node that raised it, the name of the changed entry and
// two snapshots of it, each a full copy (value, label and subtree) without a parent.
#pragma once
#include "core/EventArg.h"
#include "properties/Property.h"

#include <string>
#include <utility>

namespace Qvist {

class PropertyChangedEventArg : public EventArgRef<Property> {
public:
    // By convention `first` is the entry before the change and `second` the entry after it.
    PropertyChangedEventArg(Property& sender, const std::string& name, const Property& first,
                            const Property& second)
        : EventArgRef<Property>(sender, 0), name(name), first(first), second(second) {}
    PropertyChangedEventArg(const PropertyChangedEventArg& other)
        : Base(), EventArgRef<Property>(other), name(other.name), first(other.first), second(other.second) {}
    PropertyChangedEventArg(PropertyChangedEventArg&& other) noexcept
        : Base(), EventArgRef<Property>(other), name(std::move(other.name)), first(std::move(other.first)),
          second(std::move(other.second)) {}
    ~PropertyChangedEventArg() override {}

    std::string name;
    Property first;
    Property second;
};

} // namespace Qvist
