// What paper sources and print paper sizes are: the drawers (every source but automatic selection
// and the bypass tray), the paper they hold, and the tab paper sizes.
#pragma once
#include <string>

namespace Qvist {

inline bool isDrawerSource(const std::string& source) {
    return source != "Auto" && source != "Bypass";
}

// The feature of the custom form a drawer holds when its paper size is "Custom".
inline std::string drawerCustomFormFeature(const std::string& drawer) {
    return "Custom" + drawer + "_PaperSize";
}

inline bool isTabPaperSize(const std::string& size) {
    return size == "A4Tab" || size == "LetterTab";
}

} // namespace Qvist
