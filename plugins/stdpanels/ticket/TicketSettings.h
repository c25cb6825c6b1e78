// How the Basic tab's ticket conversion reads and edits a settings tree: a read of a setting the
// tree lacks makes it (empty), as the conversion's rules expect; the "exists" forms do not.
#pragma once
#include "properties/Property.h"
#include "properties/SettingText.h"

#include <string>

namespace Qvist::TicketSettings {

inline std::string text(Property& settings, const char* name) {
    return settingText(settings[name]);
}

inline bool is(Property& settings, const char* name, const char* value) {
    return text(settings, name) == value;
}

inline bool existsAndIs(const Property& settings, const char* name, const char* value) {
    return settings.exists(name) && settingText(settings[name]) == value;
}

inline void removeIfExists(Property& settings, const char* name) {
    if (settings.exists(name))
        settings.remove(name);
}

} // namespace Qvist::TicketSettings
