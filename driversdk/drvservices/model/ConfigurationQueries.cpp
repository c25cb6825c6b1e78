#include "model/ConfigurationQueries.h"

#include "core/File.h"
#include "properties/SettingText.h"

#include <cstdlib>

namespace Qvist {

std::wstring getPDLSettingsPath(Property& config) {
    return File(settingTextW(config["orvelle.user.userprofile"])) /
           settingTextW(config["orvelle.pdlsettings.folder"]);
}

std::wstring getModelNameSettingsPath(Property& config) {
    return getPDLSettingsPath(config);
}

bool modelHasDefaultDuplex(const std::wstring& model) {
    for (const wchar_t* name : {L"EX-TOLV", L"EX-VQ", L"Corlis", L"EX-ISTREL", L"Galwyn", L"Hollet",
                                L"EX-KELVARN", L"Dunmere", L"Ferrow", L"Mervale"})
        if (model == name)
            return true;
    return false;
}

bool isDuplexOnInRegion(const std::string& region) {
    return region == "invalid" || region == "europe" || region.empty();
}

bool configFlag(const Property& config, const char* key) {
    if (!config.exists(key))
        return false;
    const std::string text = settingText(config[key]);
    return text == "1" || text == "true" || text == "True";
}

std::string configText(const Property& config, const char* key) {
    const Property* value = config.findChild(key);
    return value ? settingText(*value) : std::string();
}

long configInteger(const Property& config, const char* key) {
    if (!config.exists(key))
        return 0;
    return std::strtol(settingText(config[key]).c_str(), nullptr, 10);
}

bool secureSupportEnabled(const Property& config) {
    const long kind = configInteger(config, "orvelle.supportss.enable");
    return kind == 1 || kind == 2;
}

} // namespace Qvist
