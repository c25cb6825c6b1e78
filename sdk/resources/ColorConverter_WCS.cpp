/*
 * Converts colours by packing floats into the system's COLOR union, translating them and unpacking
 * the result. The constructor opens both profiles and builds one transform from them; if any of
 * this fails the transform stays null and convert returns false. Channel counts and types are
 * fixed at construction from the two colour spaces, and convert steps through its arrays by them.
 */
#include "resources/ColorConverter_WCS.h"

#include <cstring>

namespace {

struct ColourSide {
    COLORTYPE type;
    size_t channels;
};

// The colour type and channel count of each colour space; unnamed spaces are one-channel grey.
ColourSide sideOf(ColorConvert_ColorSpace space) {
    switch (space) {
    case ColorConvert_RGB:
    case ColorConvert_RGBE:
        return {COLOR_RGB, 3};
    case ColorConvert_CMYK:
    case ColorConvert_4Channel:
        return {COLOR_CMYK, 4};
    case ColorConvert_3Channel:
        return {COLOR_3_CHANNEL, 3};
    case ColorConvert_5Channel:
    case ColorConvert_6Channel:
    case ColorConvert_7Channel:
    case ColorConvert_8Channel:
        // Relies on both enumerations running on without gaps: ColorConvert_7Channel is 8, two
        // past ColorConvert_5Channel, which gives COLOR_7_CHANNEL and 2 + 5 = 7 channels.
        return {static_cast<COLORTYPE>(COLOR_5_CHANNEL + (space - ColorConvert_5Channel)),
                static_cast<size_t>(space - ColorConvert_5Channel + 5)};
    default:
        return {COLOR_GRAY, 1};
    }
}

// Types up to four channels carry 16-bit values; the five- to eight-channel types carry bytes.
bool carriesBytes(COLORTYPE type) {
    return type >= COLOR_5_CHANNEL && type <= COLOR_8_CHANNEL;
}

// Fractions are cut, not rounded: 0.5 becomes 127 as a byte or 32767 as a word. Inputs must lie in
// 0.0-1.0, since a float outside the integer's range has no defined conversion.
void pack(const float* src, COLORTYPE type, size_t channels, COLOR& colour) {
    if (carriesBytes(type)) {
        for (size_t k = 0; k < channels; ++k)
            colour.hifi.channel[k] = static_cast<BYTE>(src[k] * 255.0f);
        return;
    }
    WORD words[4] = {};
    for (size_t k = 0; k < channels; ++k)
        words[k] = static_cast<WORD>(src[k] * 65535.0f);
    // The union's members of up to four channels are consecutive words from its start, so one copy
    // serves them all; unused words are zero.
    std::memcpy(&colour, words, sizeof words);
}

void unpack(const COLOR& colour, COLORTYPE type, size_t channels, float* dst) {
    if (carriesBytes(type)) {
        for (size_t k = 0; k < channels; ++k)
            dst[k] = static_cast<float>(colour.hifi.channel[k] / 255.0);
        return;
    }
    WORD words[4];
    std::memcpy(words, &colour, sizeof words);
    for (size_t k = 0; k < channels; ++k)
        dst[k] = static_cast<float>(words[k] / 65535.0);
}

} // namespace

ColorConverter_WCS::OpenProfile ColorConverter_WCS::open(ColorConverterProfile* profile) {
    OpenProfile open;
    Qvist::BackingStore* store = profile->data.get();
    if (!store)
        return open;
    store->seekStart(0);
    open.bytes.resize(store->size());
    store->seekStart(0);
    // Shrinks the buffer to what was really read, so that the size given to the system covers no
    // unread bytes.
    open.bytes.resize(store->read(reinterpret_cast<char*>(open.bytes.data()), open.bytes.size()));
    PROFILE memory{PROFILE_MEMBUFFER, open.bytes.data(), static_cast<DWORD>(open.bytes.size())};
    // The handle refers to the buffer in open.bytes, which must neither be resized nor freed until
    // the handle is closed.
    open.handle = OpenColorProfileW(&memory, PROFILE_READ, 0, 0);
    PROFILEHEADER header{};
    if (open.handle && GetColorProfileHeader(open.handle, &header)) {
        header.phRenderingIntent = INTENT_PERCEPTUAL;
        SetColorProfileHeader(open.handle, &header);
    }
    return open;
}

// Needs params and both profiles to be non-null; the factory tests this before it constructs.
ColorConverter_WCS::ColorConverter_WCS(ColorConverterParams* params)
    : sourceSpace_(params->source->space), destSpace_(params->destination->space) {
    const ColourSide in = sideOf(sourceSpace_);
    const ColourSide out = sideOf(destSpace_);
    inputType_ = in.type;
    inputChannels_ = in.channels;
    outputType_ = out.type;
    outputChannels_ = out.channels;
    source_ = open(params->source.get());
    dest_ = open(params->destination.get());
    if (!source_.handle || !dest_.handle)
        return;
    HPROFILE chain[] = {source_.handle, dest_.handle};
    DWORD intents[] = {INTENT_PERCEPTUAL, INTENT_PERCEPTUAL};
    transform_ = CreateMultiProfileTransform(chain, 2, intents, 2, BEST_MODE, INDEX_DONT_CARE);
}

ColorConverter_WCS::~ColorConverter_WCS() {
    // Each handle is tested by itself, as one profile may have opened and the other not.
    for (OpenProfile* profile : {&source_, &dest_})
        if (profile->handle)
            CloseColorProfile(profile->handle);
    if (transform_)
        DeleteColorTransform(transform_);
}

bool ColorConverter_WCS::convert(const float* src, float* dst, size_t count) {
    if (!transform_ || count == 0)
        return false;
    for (size_t i = 0; i < count; ++i) {
        COLOR input{}, output{};
        pack(src, inputType_, inputChannels_, input);
        // A failure stops the loop, but the colours before it are already written to dst.
        if (!TranslateColors(transform_, &input, 1, inputType_, &output, outputType_))
            return false;
        unpack(output, outputType_, outputChannels_, dst);
        // The steps differ between spaces: CMYK to RGB reads 4 floats and writes 3 per colour.
        src += inputChannels_;
        dst += outputChannels_;
    }
    return true;
}

bool ColorConverterFactory_WCS::createColorConverter(ColorConverterParams* params, IColorConverter** out) {
    *out = nullptr;
    if (params && params->source && params->destination)
        *out = new ColorConverter_WCS(params);
    return *out != nullptr;
}
