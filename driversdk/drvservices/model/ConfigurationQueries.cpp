#include "model/ConfigurationQueries.h"

#include "core/File.h"

namespace Qvist {

namespace {

// A key no writer set is the empty name here (an Empty value would read as "0").
std::wstring textOf(const Property& value) {
    return value.propertyType() == PropertyValue::Empty ? std::wstring() : std::wstring(value);
}

} // namespace

std::wstring getPDLSettingsPath(Property& config) {
    return File(textOf(config["orvelle.user.userprofile"])) / textOf(config["orvelle.pdlsettings.folder"]);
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

} // namespace Qvist
