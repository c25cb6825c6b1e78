// Turns a colour given in one colour profile into another profile's colour space. A colour is
// a ContextColour: channel 0 the alpha value, the channels after it the components, 0 to 1.
#pragma once
#include "core/Colour.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "resources/ColorProfileResource.h"

namespace Qvist {

class ColourConverter : public RefCount {
public:
    ColourConverter(SmartPtr<ColorProfileResource> source, SmartPtr<ColorProfileResource> destination);
    ~ColourConverter() override;

    virtual ContextColour covert(const ContextColour& colour) = 0;
    // Every channel, alpha included, limited to 0 to 1.
    virtual ContextColour clampColourChannels(ContextColour colour);
    virtual SmartPtr<ColorProfileResource> getSourceProfile();
    virtual SmartPtr<ColorProfileResource> getDestinationProfile();
    // A transform already made keeps using the profiles it was made from.
    virtual void setSourceProfile(SmartPtr<ColorProfileResource> profile);
    virtual void setDestinationProfile(SmartPtr<ColorProfileResource> profile);

protected:
    SmartPtr<ColorProfileResource> sourceProfile;
    SmartPtr<ColorProfileResource> destinationProfile;
};

} // namespace Qvist
