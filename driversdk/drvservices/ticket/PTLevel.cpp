#include "ticket/PTLevel.h"

#include <string_view>

namespace Qvist {

bool isInLevel(const std::string& name, PTLevel level) {
    const size_t colon = name.find(':');
    const std::string_view local =
        colon == std::string::npos ? std::string_view(name) : std::string_view(name).substr(colon + 1);
    switch (level) {
    case PTLevelDefault:
    case PTLevelJob:
        return true;
    case PTLevelDocument:
        return !local.starts_with("Job");
    case PTLevelPage:
        return !local.starts_with("Job") && !local.starts_with("Document");
    default:
        return false;
    }
}

} // namespace Qvist
