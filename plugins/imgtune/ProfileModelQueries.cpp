#include "ProfileModelQueries.h"

#include "properties/SettingText.h"

using namespace Qvist;

std::string modelText(UIHost& host, const char* feature) {
    return settingText(host.model()->getValue(feature));
}

bool isLargeColourProfileModel(UIHost& host) {
    const std::string family = modelText(host, "ModelSelection");
    const std::string mervale = modelText(host, "MervaleModel");
    return family == "Corlis" || family == "Lomaris" ||
           (mervale == "HIGH2" && modelText(host, "PEL-MervaleModel") != "HIGH2") || mervale == "LOW2";
}
