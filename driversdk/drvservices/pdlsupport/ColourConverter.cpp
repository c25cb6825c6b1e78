#include "pdlsupport/ColourConverter.h"

#include <algorithm>

namespace Qvist {

ColourConverter::ColourConverter(SmartPtr<ColorProfileResource> source,
                                 SmartPtr<ColorProfileResource> destination)
    : sourceProfile(std::move(source)), destinationProfile(std::move(destination)) {}

ColourConverter::~ColourConverter() = default;

ContextColour ColourConverter::clampColourChannels(ContextColour colour) {
    for (size_t i = 0; i < colour.getNumOfChannels(); ++i)
        colour[i] = std::clamp(colour[i], 0.0f, 1.0f);
    return colour;
}

SmartPtr<ColorProfileResource> ColourConverter::getSourceProfile() {
    return sourceProfile;
}

SmartPtr<ColorProfileResource> ColourConverter::getDestinationProfile() {
    return destinationProfile;
}

void ColourConverter::setSourceProfile(SmartPtr<ColorProfileResource> profile) {
    sourceProfile = std::move(profile);
}

void ColourConverter::setDestinationProfile(SmartPtr<ColorProfileResource> profile) {
    destinationProfile = std::move(profile);
}

} // namespace Qvist
