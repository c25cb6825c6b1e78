/*
 * Converts and classifies the locations that interfaces receive, comparing schemes and prefixes
 * byte by byte without regard to case.
 */
#include "Locations.h"

#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

#include <algorithm>
#include <cctype>

namespace TesselBus {

std::string hostPath(const std::string& location) {
    return QvPlatform::Paths::toHost(QvPlatform::fromUtf8(location));
}

bool isWebAddress(const std::string& location) {
    std::string scheme;
    for (char c : location.substr(0, location.find("://")))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Without "://" the loop above has taken the whole text, so a bare "http" must be ruled out
    // here.
    return location.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

bool startsWith(const std::string& text, std::string_view prefix) {
    // The length test comes first because std::equal would otherwise read past a shorter text.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace TesselBus
