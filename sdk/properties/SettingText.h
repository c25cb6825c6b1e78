// How the driver reads a setting as text: a setting that holds nothing is the empty text (the
// value conversion alone would give "0"), and a setting equals a text only when it holds that
// very text (an empty setting equals none).
#pragma once
#include "properties/PropertyValue.h"

#include <string>

namespace Qvist {

inline std::string settingText(const PropertyValue& setting) {
    return setting.propertyType() == PropertyValue::Empty ? std::string() : static_cast<std::string>(setting);
}

inline std::wstring settingTextW(const PropertyValue& setting) {
    return setting.propertyType() == PropertyValue::Empty ? std::wstring()
                                                          : static_cast<std::wstring>(setting);
}

inline bool settingIs(const PropertyValue& setting, const std::string& text) {
    return setting.propertyType() == PropertyValue::String && static_cast<std::string>(setting) == text;
}

} // namespace Qvist
