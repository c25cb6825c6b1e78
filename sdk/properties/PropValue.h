// A text setting of the context store and the save generation in which it was last changed.
#pragma once
#include <string>

namespace Qvist {

struct PropValue {
    PropValue(const std::string& value, int level) : value(value), level(level) {}
    PropValue(const PropValue& other) = default;
    PropValue& operator=(const PropValue& other) = default;

    std::string value;
    int level;
};

} // namespace Qvist
