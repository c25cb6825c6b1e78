// The options of one enumeration field: each option name with its value (the hash of the name).
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace Qvist {

struct EnumValueNames {
    std::map<uint32_t, std::string> valueToName;
    std::map<std::string, uint32_t> nameToValue;
};

} // namespace Qvist
