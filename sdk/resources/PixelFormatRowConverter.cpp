/*
 * Converts rows of pixels into 8-bit grey, RGB or RGBA, one row per Convert call. Creation looks
 * up both formats and picks a routine: one for pixels packed into a single word, one for the rest.
 * Each unpacks a pixel into floats from 0 to 1, red first, and packs them premultiplied by alpha;
 * the general one can pass them through a colour converter in between, and handles opaque 8- and
 * 16-bit RGB by a whole-number short cut. Initialize must set the pixel count before Convert,
 * because a new converter holds 0 and would write nothing.
 */
#include "resources/PixelFormatRowConverter.h"

#include "core/Memory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Both per-pixel arrays in convertGeneral have this size, and the number of channels unpacked is
// cut to it.
constexpr size_t kMaxChannels = 16;

float clamped(float v) {
    // NaN becomes 0, so that packing never truncates an undefined value.
    if (std::isnan(v))
        return 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

uint8_t byteOf(float v) {
    // Adding 0.5 before the truncating cast rounds to the nearest byte: 0.5 gives 128, and 1.0
    // gives 255.5, cut to 255. The clamp matters because the cast is undefined for values that do
    // not fit.
    return static_cast<uint8_t>(clamped(v) * 255.0f + 0.5f);
}

template <class T> T read(const uint8_t* at) {
    // Copied byte by byte because a row pointer need not be aligned for T. The machine's own byte
    // order applies.
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

float halfToFloat(uint16_t h) {
    // The exponent is rebased from 15 to 127 by adding 112, and the mantissa moves up by 13 bits.
    // 0x3C00 has exponent 15, which becomes 127, so it yields 1.0.
    const uint32_t bits =
        (uint32_t(h & 0x8000) << 16) | ((((h >> 10) & 0x1F) + 112u) << 23) | (uint32_t(h & 0x3FF) << 13);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

float sampleOf(const uint8_t* at, int depth, float rgbeFactor, bool rgbe) {
    // Returns the sample unclamped, with 1.0 as full intensity. The signed depths have room above
    // that: 8192 is 1.0 in 16 bits, 16777216 in 32 bits. The 32-bit integer cases multiply in
    // double, because a float would round the sample first.
    switch (depth) {
    case Depth8:
        return rgbe ? at[0] * rgbeFactor : at[0] / 255.0f;
    case Depth16:
        return read<uint16_t>(at) / 65535.0f;
    case Depth16S:
        return static_cast<float>(read<int16_t>(at)) * (1.0f / 8192.0f);
    case Depth16F:
        return halfToFloat(read<uint16_t>(at));
    case Depth32:
        return static_cast<float>(read<uint32_t>(at) * (1.0 / 4294967296.0));
    case Depth32S:
        return static_cast<float>(read<int32_t>(at) * (1.0 / 16777216.0));
    case Depth32F:
        return read<float>(at);
    default:
        return 0.0f;
    }
}

bool countsAsRgb(const PixelDescription& d, bool managed) {
    // An N-channel format passes for RGB only without a colour converter and with three colour
    // channels. With a converter, its channels are passed on in stored order.
    if (d.colourFormat == PixelRgb || d.colourFormat == PixelRgbe)
        return true;
    if (d.colourFormat == PixelNChannel && !managed)
        return d.channels == 3 || (d.channels == 4 && (d.flags & kPixelHasAlpha));
    return false;
}

int workingFormat(const PixelDescription& d, bool managed) {
    // Tells pack() how to read the values; convertGeneral replaces the answer by the converter's
    // destination space when there is one. N-channel formats that do not count as RGB are read as
    // CMYK.
    if (d.colourFormat == PixelRgbe || countsAsRgb(d, managed))
        return PixelRgb;
    if (d.colourFormat == PixelNChannel)
        return PixelCmyk;
    return d.colourFormat;
}

// Packs one pixel of working values into an 8-bit output pixel. Red comes first in `rgb`.
void pack(const tagPKFormatRowConverter& c, int working, const float* values, float alpha, uint8_t* out) {
    const PixelDescription& o = c.output;
    const bool outBgr = (o.flags & kPixelBgr) && countsAsRgb(o, c.colour != nullptr);
    const size_t step = o.channelBits / 8;
    float rgb[3];
    // Black is applied to each ink before inverting: cyan 0.5 with black 0.5 gives 0.5 * 0.5 + 0.5
    // = 0.75, leaving red at 0.25.
    if (working == PixelCmyk) {
        for (int k = 0; k < 3; ++k)
            rgb[k] = 1.0f - (values[k] * (1.0f - values[3]) + values[3]);
    } else if (working == PixelGrey) {
        rgb[0] = rgb[1] = rgb[2] = values[0];
    } else {
        std::copy(values, values + 3, rgb);
    }
    size_t colourChannels;
    if (o.colourFormat == PixelGrey) {
        // The three weights add up to 1, so white stays at 255.
        const float grey =
            working == PixelGrey ? values[0] : (rgb[1] * 0.715f + rgb[0] * 0.213f + rgb[2] * 0.072f);
        out[0] = byteOf(grey * alpha);
        colourChannels = 1;
    } else {
        for (int k = 0; k < 3; ++k)
            out[k * step] = byteOf(rgb[outBgr ? 2 - k : k] * alpha);
        colourChannels = 3;
    }
    if (o.flags & kPixelHasAlpha)
        out[colourChannels * step] = byteOf(alpha);
}

int initialize(tagPKFormatRowConverter* c, size_t pixels) {
    c->pixels = pixels;
    return 0;
}

// Nulls the caller's pointer, so a second call does nothing. The colour converter is not owned and
// is left alone.
void release(tagPKFormatRowConverter** c) {
    if (c && *c) {
        ::deallocate_impl(*c);
        *c = nullptr;
    }
}

// Sub-byte inputs (2- and 4-bit grey) hold several pixels per byte, most significant first.
float subByteSample(const uint8_t* row, size_t pixel, uint32_t bits) {
    // With 4 bits, pixel 1 starts at bit 4 and is shifted by 8 - 4 - 4 = 0, which takes the low
    // half of byte 0. Dividing by the largest value maps 15 to 1.0.
    const size_t bit = pixel * bits;
    const unsigned top = (1u << bits) - 1;
    const unsigned value = (row[bit / 8] >> (8 - bits - bit % 8)) & top;
    return static_cast<float>(value) / static_cast<float>(top);
}

// Opaque 8- or 16-bit RGB without colour management into RGB: the same arithmetic as the float
// path, channel by channel, without its general unpacking and packing. 8-bit channels come
// back unchanged, so they are only moved. Grey output stays on the float path.
bool isPlainRgb(const tagPKFormatRowConverter& c) {
    // Input with alpha is kept out because its colours have to be premultiplied.
    const PixelDescription& i = c.input;
    const PixelDescription& o = c.output;
    return !c.colour && (i.bitDepth == Depth8 || i.bitDepth == Depth16) && !(i.flags & kPixelHasAlpha) &&
           o.bitDepth == Depth8 && countsAsRgb(i, false) && i.colourFormat != PixelRgbe && i.channels >= 3 &&
           o.colourFormat != PixelGrey;
}

// A 16-bit sample's byte in whole numbers: for every value the byte the float path's
// byteOf(v / 65535.0f) gives.
template <class Sample> uint8_t plainByte(const uint8_t* at) {
    // The constant rounds to nearest: 128 gives 65535 >> 16 = 0, 129 gives 65790 >> 16 = 1, and
    // 65535 gives 255.
    if constexpr (sizeof(Sample) == 1)
        return *at;
    else
        return static_cast<uint8_t>((read<uint16_t>(at) * 255u + 32895u) >> 16);
}

template <class Sample>
void convertPlainRgb(const tagPKFormatRowConverter& c, const uint8_t* in, uint8_t* out) {
    const PixelDescription& i = c.input;
    const PixelDescription& o = c.output;
    // Red and blue trade places only when the two orders differ, so BGR to BGR copies straight
    // through.
    const bool swap = ((i.flags & kPixelBgr) != 0) != ((o.flags & kPixelBgr) && countsAsRgb(o, false));
    const bool alpha = (o.flags & kPixelHasAlpha) != 0;
    const size_t inAdvance = i.pixelBits / 8, outAdvance = o.pixelBits / 8;
    const size_t red = swap ? 2 * sizeof(Sample) : 0, blue = swap ? 0 : 2 * sizeof(Sample);
    for (size_t p = 0; p < c.pixels; ++p, in += inAdvance, out += outAdvance) {
        out[0] = plainByte<Sample>(in + red);
        out[1] = plainByte<Sample>(in + sizeof(Sample));
        out[2] = plainByte<Sample>(in + blue);
        if (alpha)
            out[3] = 255;
    }
}

int convertGeneral(tagPKFormatRowConverter* c, const uint8_t* in, uint8_t* out) {
    if (isPlainRgb(*c)) {
        if (c->input.bitDepth == Depth8)
            convertPlainRgb<uint8_t>(*c, in, out);
        else
            convertPlainRgb<uint16_t>(*c, in, out);
        return 0;
    }
    const PixelDescription& i = c->input;
    const bool managed = c->colour != nullptr;
    const bool rgbe = i.colourFormat == PixelRgbe;
    const bool hasAlpha = (i.flags & kPixelHasAlpha) != 0;
    const size_t channels = std::min(rgbe ? size_t(3) : i.channels, kMaxChannels);
    const bool inBgr = (i.flags & kPixelBgr) && countsAsRgb(i, managed);
    const bool subByte = i.pixelBits < 8 && i.bitDepth != Depth1;
    int working = workingFormat(i, managed);
    size_t alphaIndex = i.channels ? i.channels - 1 : 0;
    // With a converter, the values reach pack() in its destination space, and alpha goes right
    // behind that space's colour channels: index 4 after CMYK, 1 after grey, 3 after RGB.
    if (managed) {
        switch (c->colour->getDestColorSpace()) {
        case ColorConvert_CMYK:
            working = PixelCmyk, alphaIndex = 4;
            break;
        case ColorConvert_Gray:
            working = PixelGrey, alphaIndex = 1;
            break;
        default:
            working = PixelRgb, alphaIndex = 3;
        }
    }
    const bool packs = c->output.bitDepth == Depth8;
    const size_t step = i.channelBits / 8;
    // For pixels smaller than a byte inAdvance is 0, so those are found from row and p instead.
    const size_t inAdvance = i.pixelBits / 8, outAdvance = c->output.pixelBits / 8;
    const uint8_t* row = in;
    for (size_t p = 0; p < c->pixels; ++p, in += inAdvance, out += outAdvance) {
        // The three mantissa bytes share one exponent byte e and are scaled by 2^(e - 136): with e
        // = 129 a byte of 128 becomes 1.0. An exponent of 0 means black.
        const float factor = rgbe && in[3] ? std::ldexp(1.0f, int(in[3]) - 136) : 0.0f;
        float unpacked[kMaxChannels] = {};
        for (size_t k = 0; k < channels; ++k) {
            const float v = subByte ? subByteSample(row, p, i.pixelBits)
                                    : sampleOf(in + k * step, i.bitDepth, factor, rgbe);
            unpacked[k] = i.bitDepth == Depth1 ? 0.0f : clamped(v);
        }
        // Red first for the colour converter and the packing, whatever the byte order.
        if (inBgr)
            std::swap(unpacked[0], unpacked[2]);
        float workingValues[kMaxChannels] = {};
        // Taken out before the converter runs and written back into its slot afterwards, so alpha
        // passes through colour management unchanged.
        float alpha = hasAlpha ? unpacked[i.channels - 1] : 1.0f;
        if (managed) {
            // A pixel the converter fails on keeps its unconverted values.
            if (!c->colour->convert(unpacked, workingValues, 1))
                std::copy(unpacked, unpacked + kMaxChannels, workingValues);
            if (hasAlpha && alphaIndex < kMaxChannels)
                workingValues[alphaIndex] = alpha;
        } else {
            std::copy(unpacked, unpacked + kMaxChannels, workingValues);
        }
        if (hasAlpha && alphaIndex < kMaxChannels)
            alpha = workingValues[alphaIndex];
        if (packs)
            pack(*c, working, workingValues, alpha, out);
    }
    return 0;
}

int convertPacked(tagPKFormatRowConverter* c, const uint8_t* in, uint8_t* out) {
    const PixelDescription& i = c->input;
    const bool packs = c->output.bitDepth == Depth8;
    const size_t inAdvance = i.pixelBits / 8, outAdvance = c->output.pixelBits / 8;
    const bool inBgr = (i.flags & kPixelBgr) != 0;
    // Channel 0 sits in the highest bits in use, so the shift falls as k grows: three channels of
    // 10 bits use shifts of 20, 10 and 0.
    const unsigned last = static_cast<unsigned>(std::max<size_t>(i.channels, 1) - 1);
    for (size_t p = 0; p < c->pixels; ++p, in += inAdvance, out += outAdvance) {
        float v[3];
        if (i.bitDepth == Depth101010) {
            const uint32_t word = read<uint32_t>(in);
            for (unsigned k = 0; k < 3; ++k)
                v[k] = ((word >> (10 * (last - k))) & 0x3FF) / 1023.0f;
        } else {
            const uint16_t word = read<uint16_t>(in);
            if (i.bitDepth == Depth565) {
                v[0] = (word >> 11) / 31.0f;
                v[1] = ((word >> 5) & 0x3F) / 63.0f;
                v[2] = (word & 0x1F) / 31.0f;
            } else {
                for (unsigned k = 0; k < 3; ++k)
                    v[k] = ((word >> (5 * (last - k))) & 0x1F) / 31.0f;
            }
        }
        if (inBgr)
            std::swap(v[0], v[2]);
        // Packed pixels count as opaque RGB and reach pack() without passing through the colour
        // converter.
        if (packs)
            pack(*c, PixelRgb, v, 1.0f, out);
    }
    return 0;
}

} // namespace

int PKFormatRowConverter_Create(const PixelFormatId& input, const PixelFormatId& output,
                                tagPKFormatRowConverter** converter, IColorConverter* colour) {
    *converter = nullptr;
    auto* c = static_cast<tagPKFormatRowConverter*>(::allocate_impl(sizeof(tagPKFormatRowConverter)));
    if (!c)
        return kRowConverterOutOfMemory;
    std::memset(static_cast<void*>(c), 0, sizeof *c);
    c->inputFormat = input;
    c->outputFormat = output;
    // An unknown format on either side frees the structure again, and *converter stays null.
    if (!lookUpPixelFormat(input, &c->input) || !lookUpPixelFormat(output, &c->output)) {
        release(&c);
        return kRowConverterUnsupportedFormat;
    }
    c->Initialize = initialize;
    c->Release = release;
    const int depth = c->input.bitDepth;
    c->Convert =
        depth == Depth555 || depth == Depth101010 || depth == Depth565 ? convertPacked : convertGeneral;
    // Borrowed, so the colour converter must stay alive until the last Convert call.
    c->colour = colour;
    *converter = c;
    return 0;
}
