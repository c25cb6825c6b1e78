// A colour converter into the system's sRGB profile, giving 8-bit RGBA colours.
#pragma once
#include "pdlsupport/Win32ColourConverter.h"

namespace Qvist {

class Win32sRgbConverter : public Win32ColourConverter {
public:
    explicit Win32sRgbConverter(SmartPtr<ColorProfileResource> source);

    // Red, green and blue from the converted components, alpha from channel 0, each limited to
    // 0 to 1 and scaled to 255.
    Colour getRgb(const ContextColour& colour);

protected:
    // The system's sRGB profile, looked for again while it is missing.
    OpenProfile openDestination() override;

private:
    static OpenProfile openSystemSrgb();
};

} // namespace Qvist
