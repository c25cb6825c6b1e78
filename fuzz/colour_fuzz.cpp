// Colour profiles from arbitrary bytes: the first two input bytes (little-endian) give the length
// of the source profile that follows, the rest is the destination profile; colours of three and four
// components go from one into the other and into sRGB, through both the driver's converters and the
// framework's profile converter. Each ends as a colour, a failed conversion or the converter's
// exception, never as a crash.
#include "core/BackingStore.h"
#include "core/Exception.h"
#include "pdlsupport/Win32ColourConverter.h"
#include "pdlsupport/Win32sRgbConverter.h"
#include "resources/ColorConverter_WCS.h"

#include "testing/PlatformRoot.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using namespace Qvist;

SmartPtr<ColorProfileResource> profileOf(const uint8_t* data, size_t size) {
    SmartPtr<BackingStore> bytes(new BackingStore());
    bytes->write(reinterpret_cast<const char*>(data), size);
    return SmartPtr<ColorProfileResource>(new ColorProfileResource("fuzz", bytes));
}

void convert(ColourConverter& converter) {
    for (const std::deque<float>& channels :
         {std::deque<float>{1.0f, 0.2f, 0.4f, 0.6f}, std::deque<float>{0.5f, 0.1f, 0.2f, 0.3f, 0.4f}}) {
        try {
            converter.covert(ContextColour(channels));
        } catch (const Exception&) {
        }
    }
}

// The framework's converter between the two profiles, as the JPEG XR decoder builds it, in each
// pairing of colour spaces that reads three or four channels.
void convertThroughFramework(const uint8_t* source, size_t sourceSize, const uint8_t* dest, size_t destSize) {
    for (auto [from, to] :
         {std::pair{ColorConvert_RGB, ColorConvert_RGB}, std::pair{ColorConvert_CMYK, ColorConvert_RGB},
          std::pair{ColorConvert_8Channel, ColorConvert_Gray}}) {
        void* s = const_cast<uint8_t*>(source);
        void* d = const_cast<uint8_t*>(dest);
        ColorConverterParams params;
        params.source = ColorConverterProfile::createFromMem(from, &s, sourceSize);
        params.destination = ColorConverterProfile::createFromMem(to, &d, destSize);
        ColorConverter_WCS converter(&params);
        const float in[8] = {1.0f, 0.2f, 0.4f, 0.6f, 0.5f, 0.1f, 0.3f, 0.0f};
        float out[8];
        converter.convert(in, out, 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QvTesting::PlatformRoot root; // the colour folder lives under it
    if (size < 2)
        return 0;
    size_t sourceSize = std::min<size_t>(data[0] | (data[1] << 8), size - 2);
    SmartPtr<ColorProfileResource> source = profileOf(data + 2, sourceSize);
    SmartPtr<ColorProfileResource> destination = profileOf(data + 2 + sourceSize, size - 2 - sourceSize);
    SmartPtr<Win32ColourConverter> between(new Win32ColourConverter(source, destination));
    convert(*between);
    SmartPtr<Win32sRgbConverter> toSrgb(new Win32sRgbConverter(source));
    convert(*toSrgb);
    convertThroughFramework(data + 2, sourceSize, data + 2 + sourceSize, size - 2 - sourceSize);
    return 0;
}
