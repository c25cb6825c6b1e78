/*
 * Reads the host's model for the profile code: modelText gives one value as text, the large-model
 * test builds on it, and takeModelValues refreshes a whole profile. The built-in id test needs no
 * model and compares with a fixed list.
 */
#include "ProfileModelQueries.h"

#include "properties/SettingText.h"

using namespace Qvist;

std::string modelText(UIHost& host, const char* feature) {
    return settingText(host.model()->getValue(feature));
}

bool isLargeColourProfileModel(UIHost& host) {
    const std::string family = modelText(host, "ModelSelection");
    const std::string mervale = modelText(host, "MervaleModel");
    // A "MervaleModel" of "HIGH2" counts only while "PEL-MervaleModel" is not "HIGH2" as well;
    // "LOW2" counts by itself.
    return family == "Corlis" || family == "Lomaris" ||
           (mervale == "HIGH2" && modelText(host, "PEL-MervaleModel") != "HIGH2") || mervale == "LOW2";
}

void takeModelValues(UIHost& host, Property& profile) {
    const PropertyManager& values = host.model()->toPropManager();
    // The profile's own entries drive the loop, so none is added, and one unknown to the model
    // keeps its value.
    for (auto& [name, value] : profile)
        if (values.exists(name))
            value = Property(values[name]);
}

bool isBuiltInProfileId(const std::wstring& id) {
    for (const wchar_t* builtIn : {L"General", L"General_BW", L"Photograph", L"Presentation", L"LineArt", L"Advanced"})
        if (id == builtIn)
            return true;
    return false;
}
