// Rows of the codec's pixel formats converted to 8-bit rows, with and without colour management.
#include "resources/PixelFormatRowConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The codec's GUIDs differ from 24bppBGR only in the last byte.
PixelFormatId codecFormat(uint8_t last) {
    PixelFormatId id = PixelFormats::Bgr24;
    id.data4[7] = last;
    return id;
}

const PixelFormatId k16bppRGB555 = codecFormat(0x09);
const PixelFormatId k16bppRGB565 = codecFormat(0x0A);
const PixelFormatId k48bppRGB = codecFormat(0x15);
const PixelFormatId k128bppRGBFloat = codecFormat(0x1B);
const PixelFormatId k32bppCMYK = codecFormat(0x1C);
const PixelFormatId k32bppRGBE = codecFormat(0x3D);

// Copies the values in the host's byte order, so on a little-endian machine 0xF800 becomes 00 F8.
// The callers name T themselves: plain literals such as 65535 would deduce int and give four bytes
// a value instead of two.
template <class T> Bytes bytesOf(std::initializer_list<T> values) {
    Bytes out(values.size() * sizeof(T));
    std::memcpy(out.data(), values.begin(), out.size());
    return out;
}

// Converts one row of `pixels` pixels; the output row starts as `fill`.
Bytes convertRow(const PixelFormatId& in, const PixelFormatId& out, const Bytes& row, size_t pixels,
                 size_t outBytes, IColorConverter* colour = nullptr, uint8_t fill = 0) {
    // Null from the start, so a Create that fails without touching it still ends in the early
    // return. The checks here are EXPECT because ASSERT can't be used in a function that returns a
    // value.
    tagPKFormatRowConverter* converter = nullptr;
    EXPECT_EQ(PKFormatRowConverter_Create(in, out, &converter, colour), 0);
    if (!converter)
        return {};
    // A caller that passes a `fill` can tell bytes the converter wrote from bytes it left alone.
    Bytes result(outBytes, fill);
    // The pixel count is given once, before Convert, which itself receives only the two row
    // pointers.
    EXPECT_EQ(converter->Initialize(converter, pixels), 0);
    EXPECT_EQ(converter->Convert(converter, row.data(), result.data()), 0);
    // Release takes the address of the pointer, because it also has to set the caller's copy to
    // null.
    converter->Release(&converter);
    EXPECT_EQ(converter, nullptr);
    return result;
}

TEST(PixelFormatRowConverterTest, ConvertsEachInputFormatToTheTarget) {
    struct Case {
        const char* what;
        PixelFormatId in, out;
        // Some expected bytes worked out: premultiplied blue is 255 × 128 / 255 = 128; the 16-bit
        // sample 32768 is 127.5 on the 8-bit scale and rounds up to 128; RGBE {128, 64, 0, 129}
        // has the factor 2^(129 - 136) = 2^-7, so red is 1.0 (255) and green 0.5 (128).
        Bytes row, expected;
    } cases[] = {
        {"24bppBGR", PixelFormats::Bgr24, PixelFormats::Rgb24, {10, 20, 30}, {30, 20, 10}},
        {"32bppBGRA premultiplied",
         PixelFormats::Bgra32,
         PixelFormats::Rgba32,
         {255, 0, 0, 128},
         {0, 0, 128, 128}},
        {"48bppRGB", k48bppRGB, PixelFormats::Rgb24, bytesOf<uint16_t>({65535, 0, 32768}), {255, 0, 128}},
        {"565 red, blue",
         k16bppRGB565,
         PixelFormats::Rgb24,
         bytesOf<uint16_t>({0xF800, 0x001F}),
         {255, 0, 0, 0, 0, 255}},
        {"555 red", k16bppRGB555, PixelFormats::Rgb24, bytesOf<uint16_t>({0x7C00}), {255, 0, 0}},
        {"565 without alpha gives opaque",
         k16bppRGB565,
         PixelFormats::Rgba32,
         bytesOf<uint16_t>({0x07E0}),
         {0, 255, 0, 255}},
        {"RGBE exponent 0 is black", k32bppRGBE, PixelFormats::Rgb24, {200, 100, 50, 0}, {0, 0, 0}},
        {"RGBE 2^-7", k32bppRGBE, PixelFormats::Rgb24, {128, 64, 0, 129}, {255, 128, 0}},
        {"CMYK black, white",
         k32bppCMYK,
         PixelFormats::Rgb24,
         {0, 0, 0, 255, 0, 0, 0, 0},
         {0, 0, 0, 255, 255, 255}},
        {"floats clamp, NaN is 0",
         k128bppRGBFloat,
         PixelFormats::Rgb24,
         bytesOf<float>({2.0f, -1.0f, 0.5f, 0.0f, NAN, 1.0f, 1.0f, 0.0f}),
         {255, 0, 128, 0, 255, 255}},
        {"RGB to grey", PixelFormats::Rgb24, PixelFormats::Gray8, {255, 255, 255}, {255}},
        {"24bppRGB to 32bppBGRA, opaque",
         PixelFormats::Rgb24,
         PixelFormats::Bgra32,
         {10, 20, 30, 40, 50, 60},
         {30, 20, 10, 255, 60, 50, 40, 255}},
        {"24bppBGR to 32bppRGBA", PixelFormats::Bgr24, PixelFormats::Rgba32, {10, 20, 30}, {30, 20, 10, 255}},
        {"grey to grey with alpha", PixelFormats::Gray8, PixelFormats::GrayAlpha8, {51}, {51, 255}},
    };
    for (const Case& t : cases) {
        PixelDescription out{};
        ASSERT_TRUE(lookUpPixelFormat(t.out, &out));
        // The row's length follows from the expected bytes: 6 bytes of 24-bit output are 2 pixels.
        // The target needs at least 8 bits a pixel, since a smaller one would make the divisor 0.
        const size_t pixels = t.expected.size() / (out.pixelBits / 8);
        EXPECT_EQ(convertRow(t.in, t.out, t.row, pixels, t.expected.size()), t.expected) << t.what;
    }
}

// Opaque 16-bit RGB takes a shorter road than the general one: every sample value gives the
// byte the general road (16-bit RGBA with full alpha) gives it.
TEST(PixelFormatRowConverterTest, EverySixteenBitSampleGivesTheGeneralRoadsByte) {
    const PixelFormatId k64bppRGBA = codecFormat(0x16);
    constexpr size_t kValues = 65536;
    std::vector<uint16_t> rgb, rgba;
    // The counter is wider than a sample on purpose: a uint16_t would wrap from 65535 to 0 and
    // never reach kValues.
    for (uint32_t v = 0; v < kValues; ++v) {
        // `other` runs the opposite way, so green differs from red and blue in every pixel; the
        // first one is {0, 65535, 0}.
        const auto sample = static_cast<uint16_t>(v), other = static_cast<uint16_t>(65535 - v);
        rgb.insert(rgb.end(), {sample, other, sample});
        // Full alpha leaves the colours unchanged when they are multiplied by it, which makes the
        // two rows comparable.
        rgba.insert(rgba.end(), {sample, other, sample, 65535});
    }
    const auto bytes = [](const std::vector<uint16_t>& samples) {
        Bytes out(samples.size() * 2);
        std::memcpy(out.data(), samples.data(), out.size());
        return out;
    };
    const Bytes plain = convertRow(k48bppRGB, PixelFormats::Rgb24, bytes(rgb), kValues, kValues * 3);
    const Bytes general = convertRow(k64bppRGBA, PixelFormats::Rgba32, bytes(rgba), kValues, kValues * 4);
    ASSERT_EQ(plain.size(), kValues * 3);
    ASSERT_EQ(general.size(), kValues * 4);
    // ASSERT ends the loop at the first sample that differs, instead of reporting up to 65536 of
    // them.
    for (size_t v = 0; v < kValues; ++v) {
        ASSERT_EQ(general[v * 4 + 3], 255) << v;
        for (size_t k = 0; k < 3; ++k)
            ASSERT_EQ(plain[v * 3 + k], general[v * 4 + k]) << "sample " << v << ", channel " << k;
    }
}

// All calls inside convertRow still have to return 0: a 1-bit target is accepted, and the row
// keeps its fill of 0xAB.
TEST(PixelFormatRowConverterTest, OneBitOutputIsLeftAsGiven) {
    const Bytes untouched(4, 0xAB);
    EXPECT_EQ(
        convertRow(PixelFormats::Rgb24, PixelFormats::BlackWhite, {1, 2, 3, 4, 5, 6}, 2, 4, nullptr, 0xAB),
        untouched);
}

TEST(PixelFormatRowConverterTest, UnknownFormatIsUnsupported) {
    PixelFormatId unknown = PixelFormats::Rgb24;
    // Flipping the low 16 bits of data1 guarantees a GUID different from Rgb24.
    unknown.data1 ^= 0xFFFF;
    // A non-null start value shows that the failing Create itself writes null. The pointer is
    // never followed.
    tagPKFormatRowConverter* converter = reinterpret_cast<tagPKFormatRowConverter*>(1);
    EXPECT_EQ(PKFormatRowConverter_Create(unknown, PixelFormats::Rgb24, &converter, nullptr), -106);
    EXPECT_EQ(converter, nullptr);
    // The same code comes back when the target, not the source, is the unknown format.
    EXPECT_EQ(PKFormatRowConverter_Create(PixelFormats::Rgb24, unknown, &converter, nullptr), -106);
}

TEST(PixelFormatRowConverterTest, GreyAlphaHasItsOwnDescription) {
    PixelDescription d{};
    ASSERT_TRUE(lookUpPixelFormat(PixelFormats::GrayAlpha8, &d));
    EXPECT_EQ(d.channels, 2u);
    EXPECT_EQ(d.colourFormat, PixelGrey);
    EXPECT_EQ(d.channelBits, 8u);
    EXPECT_EQ(d.pixelBits, 16u);
    EXPECT_TRUE(d.flags & kPixelHasAlpha);
}

// A converter that records what it is given and answers with fixed values, or fails.
class FakeConverter : public IColorConverter {
public:
    FakeConverter(ColorConvert_ColorSpace dest, std::vector<float> answer, bool fails = false)
        : dest_(dest), answer_(std::move(answer)), fails_(fails) {}
    // Reads four floats from src whatever the colour space, and writes as many floats as the
    // answer holds, so dst must have room for them. Success is reported for a count of 1 only; a
    // call for several pixels at once would count as failed.
    bool convert(const float* src, float* dst, size_t count) override {
        seen.emplace_back(src, src + 4);
        if (fails_) {
            dst[0] = -7.0f; // a failed conversion may leave anything behind
            return false;
        }
        std::copy(answer_.begin(), answer_.end(), dst);
        return count == 1;
    }
    ColorConvert_ColorSpace getSourceColorSpace() override { return ColorConvert_RGB; }
    ColorConvert_ColorSpace getDestColorSpace() override { return dest_; }

    // One entry for each call, failed ones included, so its size is the number of calls.
    std::vector<std::vector<float>> seen;

private:
    ColorConvert_ColorSpace dest_;
    std::vector<float> answer_;
    bool fails_;
};

TEST(PixelFormatRowConverterTest, ConverterSeesRedFirstAndKeepsAlpha) {
    FakeConverter colour(ColorConvert_RGB, {0.0f, 1.0f, 0.0f, 0.0f});
    Bytes out =
        convertRow(PixelFormats::Bgra32, PixelFormats::Rgba32, {255, 0, 51, 255, 0, 0, 0, 0}, 2, 8, &colour);
    // The transparent pixel is passed to the converter as well. Its green answer then vanishes
    // under alpha 0.
    ASSERT_EQ(colour.seen.size(), 2u);
    // Byte 2 of the BGRA pixel is red: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(colour.seen[0][0], 0.2f); // red
    EXPECT_FLOAT_EQ(colour.seen[0][2], 1.0f); // blue
    // The converter's green, under the pixel's own alpha (the second pixel is transparent).
    EXPECT_EQ(out, (Bytes{0, 255, 0, 255, 0, 0, 0, 0}));
}

TEST(PixelFormatRowConverterTest, FailedConversionKeepsThePixel) {
    // The fake writes -7 before it fails. Had that value been used, red would not be 30; Convert
    // still returns 0 for the row.
    FakeConverter colour(ColorConvert_RGB, {}, true);
    EXPECT_EQ(convertRow(PixelFormats::Bgr24, PixelFormats::Rgb24, {10, 20, 30}, 1, 3, &colour),
              (Bytes{30, 20, 10}));
}

TEST(PixelFormatRowConverterTest, GreyDestinationSpaceWorksInGrey) {
    FakeConverter colour(ColorConvert_Gray, {0.4f});
    // The grey byte comes from the answer alone: 0.4 × 255 = 102.
    EXPECT_EQ(convertRow(PixelFormats::Rgb24, PixelFormats::Gray8, {1, 2, 3}, 1, 1, &colour), (Bytes{102}));
}

TEST(PixelFormatRowConverterTest, PackedInputIgnoresTheColourConverter) {
    FakeConverter colour(ColorConvert_RGB, {0.0f, 0.0f, 0.0f});
    // The fake would answer black, so a red result and an empty `seen` both show that it was not
    // asked.
    EXPECT_EQ(convertRow(k16bppRGB565, PixelFormats::Rgb24, bytesOf<uint16_t>({0xF800}), 1, 3, &colour),
              (Bytes{255, 0, 0}));
    EXPECT_TRUE(colour.seen.empty());
}

} // namespace
