// How the discovery settings' range bounds read: "0" is the settings dialog's mark for no
// value, so it reads as the empty text wherever a bound is read.
#pragma once
#include "properties/Property.h"
#include "properties/SettingText.h"

#include <string>

namespace Qvist {

inline std::string rangeSettingText(const Property& settings, const char* name) {
    const std::string text = settingText(settings[name]);
    return text == "0" ? std::string() : text;
}

} // namespace Qvist
