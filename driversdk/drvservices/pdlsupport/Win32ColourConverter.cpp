/*
 * Converts one colour at a time between two ICC profiles through the Windows colour management
 * functions. `covert` has `prepareTransform` open the profiles and build the transform on first
 * use, packs the components into a COLOR record, has the system translate it and lets `resultOf`
 * unpack the answer by the destination's colour type. Alpha goes round the system untouched. The
 * handles and the transform stay in the object until its destructor.
 */
#include "pdlsupport/Win32ColourConverter.h"

#include "core/Exception.h"
#include "pdlsupport/ScaledChannel.h"

#include <icm.h>

namespace Qvist {
namespace {

const char* const kConversionFailed = "Win32 Colour convert something went wrong";

[[noreturn]] void conversionFailed() {
    throw Exception("Win32ColourConverter", kConversionFailed);
}

// Spaces without a case of their own, such as Luv or HSV, end as the generic three channels, which
// `resultOf` reads as three words.
COLORTYPE colourTypeOf(DWORD space) {
    switch (space) {
    case SPACE_GRAY:
    case SPACE_2_CHANNEL:
        return COLOR_GRAY;
    case SPACE_RGB:
        return COLOR_RGB;
    case SPACE_XYZ:
        return COLOR_XYZ;
    case SPACE_Yxy:
        return COLOR_Yxy;
    case SPACE_Lab:
        return COLOR_Lab;
    case SPACE_CMYK:
    case SPACE_4_CHANNEL:
        return COLOR_CMYK;
    case SPACE_5_CHANNEL:
        return COLOR_5_CHANNEL;
    case SPACE_6_CHANNEL:
        return COLOR_6_CHANNEL;
    case SPACE_7_CHANNEL:
        return COLOR_7_CHANNEL;
    case SPACE_8_CHANNEL:
        return COLOR_8_CHANNEL;
    default:
        return COLOR_3_CHANNEL;
    }
}

// The components a colour of the type has: one grey, four CMYK, five to eight, else three.
size_t componentsOf(COLORTYPE type) {
    if (type == COLOR_GRAY)
        return 1;
    if (type == COLOR_CMYK)
        return 4;
    // In icm.h COLOR_5_CHANNEL is 8 and COLOR_8_CHANNEL is 11, so taking 3 away gives the count: 8
    // - 3 = 5, 11 - 3 = 8.
    if (type >= COLOR_5_CHANNEL && type <= COLOR_8_CHANNEL)
        return static_cast<size_t>(type - 3);
    return 3;
}

// The converted colour: `alpha`, then the components of the output record, each 0 to 1, written
// in place into the one colour returned.
ContextColour resultOf(float alpha, const COLOR& out, COLORTYPE type) {
    const size_t components = componentsOf(type);
    ContextColour result = ContextColour::zeros(1 + components);
    result[0] = alpha;
    switch (components) {
    case 1:
        result[1] = out.gray.gray / 65535.0f;
        break;
    // COLOR is a union, and its RGB, XYZ, Yxy and Lab records are three words as well, so the
    // generic record reads them all.
    case 3:
        result[1] = out.gen3ch.ch1 / 65535.0f;
        result[2] = out.gen3ch.ch2 / 65535.0f;
        result[3] = out.gen3ch.ch3 / 65535.0f;
        break;
    case 4:
        result[1] = out.cmyk.cyan / 65535.0f;
        result[2] = out.cmyk.magenta / 65535.0f;
        result[3] = out.cmyk.yellow / 65535.0f;
        result[4] = out.cmyk.black / 65535.0f;
        break;
    default: // five to eight channels of one byte
        for (size_t i = 0; i < components; ++i)
            result[1 + i] = out.hifi.channel[i] / 255.0f;
    }
    return result;
}

[[noreturn]] void wrongChannelCount(size_t channels) {
    throw Exception("Win32ColourConverter",
                    "a colour of " + std::to_string(channels) + " channels cannot be converted");
}

} // namespace

// OpenProfile has no destructor, so its owner must call this. A moved-from one still carries the
// handle's value and must simply be dropped, not closed. The handle goes before the bytes it
// reads, and the null makes a second call harmless.
void Win32ColourConverter::OpenProfile::close() {
    if (handle)
        CloseColorProfile(handle);
    handle = nullptr;
    bytes.clear();
}

Win32ColourConverter::Win32ColourConverter(SmartPtr<ColorProfileResource> source,
                                           SmartPtr<ColorProfileResource> destination)
    : ColourConverter(std::move(source), std::move(destination)), outputColourType(COLOR_RGB) {}

Win32ColourConverter::~Win32ColourConverter() {
    if (transform)
        DeleteColorTransform(transform);
    sourceHandle.close();
    destinationHandle.close();
}

Win32ColourConverter::OpenProfile
Win32ColourConverter::openFromResource(const SmartPtr<ColorProfileResource>& profile) {
    OpenProfile open;
    SmartPtr<BackingStore> data = profile ? profile->getData() : nullptr;
    if (!data)
        return open;
    data->seekStart(0);
    open.bytes.resize(data->size());
    // Cut to the count really read, so that the size given to the system takes in no unread tail.
    open.bytes.resize(data->read(open.bytes.data(), open.bytes.size()));
    PROFILE memory{PROFILE_MEMBUFFER, open.bytes.data(), static_cast<DWORD>(open.bytes.size())};
    open.handle = OpenColorProfileW(&memory, PROFILE_READ, 0, 0);
    if (!open.handle)
        open.bytes.clear();
    return open;
}

Win32ColourConverter::OpenProfile Win32ColourConverter::openDestination() {
    return openFromResource(getDestinationProfile());
}

bool Win32ColourConverter::prepareTransform() {
    if (transform)
        return true;
    // A handle opened by an earlier attempt that failed is used again; just the missing profile is
    // opened now.
    if (!sourceHandle.handle)
        sourceHandle = openFromResource(getSourceProfile());
    if (!destinationHandle.handle)
        destinationHandle = openDestination();
    if (!sourceHandle.handle || !destinationHandle.handle)
        return false;
    HPROFILE chain[] = {sourceHandle.handle, destinationHandle.handle};
    DWORD intent = INTENT_SATURATION;
    transform = CreateMultiProfileTransform(chain, 2, &intent, 1, BEST_MODE, INDEX_DONT_CARE);
    if (!transform)
        return false;
    PROFILEHEADER header{};
    // When the header cannot be read, the type stays COLOR_RGB from the constructor.
    if (GetColorProfileHeader(destinationHandle.handle, &header))
        outputColourType = colourTypeOf(header.phDataColorSpace);
    return true;
}

ContextColour Win32ColourConverter::covert(const ContextColour& colour) {
    const size_t channels = colour.getNumOfChannels();
    // Tested before the transform, so a colour of the wrong size is reported as such even when the
    // profiles cannot be opened.
    if (channels < 4 || channels > 9)
        wrongChannelCount(channels);
    if (!transform && !prepareTransform())
        conversionFailed();

    COLOR in{}, out{};
    COLORTYPE inputType;
    auto word = [&](size_t i) { return static_cast<WORD>(scaledChannel(colour[i], 65535)); };
    if (channels == 4) {
        in.gen3ch = {word(1), word(2), word(3)};
        inputType = COLOR_3_CHANNEL;
    } else if (channels == 5) {
        in.cmyk = {word(1), word(2), word(3), word(4)};
        inputType = COLOR_CMYK;
    } else {
        for (size_t i = 1; i < channels; ++i)
            in.hifi.channel[i - 1] = static_cast<BYTE>(scaledChannel(colour[i], 255));
        // Six channels are alpha and five components, giving COLOR_5_CHANNEL + 0; nine give
        // COLOR_5_CHANNEL + 3, which is COLOR_8_CHANNEL. The range check above keeps the loop
        // within the eight bytes of `hifi`.
        inputType = static_cast<COLORTYPE>(COLOR_5_CHANNEL + (channels - 6));
    }
    const auto outputType = static_cast<COLORTYPE>(outputColourType);
    if (!TranslateColors(transform, &in, 1, inputType, &out, outputType))
        conversionFailed();

    return resultOf(colour[0], out, outputType);
}

} // namespace Qvist
