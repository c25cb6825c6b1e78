// Turns rows of any of the codec's pixel formats into rows of an 8-bit target format
// (24bppRGB, 32bppRGBA, 8bppGray, 8bppGrayAlpha), optionally through a colour converter.
// A plain structure of function pointers, in the style of the codec's own objects.
#pragma once
#include "resources/ColorConverter.h"

#include <cstddef>
#include <cstdint>

// A pixel-format GUID, laid out as the codec lays out its GUIDs.
struct PixelFormatId {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};
bool operator==(const PixelFormatId& a, const PixelFormatId& b);

// The codec's colour formats and bit-depth classes that the converter reads.
enum PixelColourFormat : int { PixelGrey = 0, PixelCmyk = 4, PixelNChannel = 6, PixelRgb = 7, PixelRgbe = 8 };
enum PixelBitDepth : int {
    Depth1 = 0,
    Depth8,
    Depth16,
    Depth16S,
    Depth16F,
    Depth32,
    Depth32S,
    Depth32F,
    Depth555,
    Depth101010,
    Depth565,
};
constexpr uint32_t kPixelHasAlpha = 0x10;
constexpr uint32_t kPixelBgr = 0x40;

// One pixel format as the codec's table describes it.
struct PixelDescription {
    size_t channels;      // alpha included
    int colourFormat;     // PixelColourFormat
    int bitDepth;         // PixelBitDepth
    uint32_t channelBits; // 8, 16 or 32; 5, 6 or 10 when packed; 1 for black and white
    uint32_t pixelBits;
    uint32_t flags;
};

// The description of a format from the codec's table (8bppGrayAlpha from our own row).
bool lookUpPixelFormat(const PixelFormatId& format, PixelDescription* description);

namespace PixelFormats {
extern const PixelFormatId Rgb24;
extern const PixelFormatId Bgr24;
extern const PixelFormatId Rgba32;
extern const PixelFormatId Bgra32;
extern const PixelFormatId Gray8;
extern const PixelFormatId GrayAlpha8;
extern const PixelFormatId BlackWhite;
} // namespace PixelFormats

struct tagPKFormatRowConverter {
    int (*Initialize)(tagPKFormatRowConverter* converter, size_t pixels);
    int (*Convert)(tagPKFormatRowConverter* converter, const uint8_t* input, uint8_t* output);
    void (*Release)(tagPKFormatRowConverter** converter);
    PixelFormatId inputFormat;
    PixelFormatId outputFormat;
    PixelDescription input;
    PixelDescription output;
    size_t pixels;
    IColorConverter* colour; // not owned; may be null
};

constexpr int kRowConverterUnsupportedFormat = -106;
constexpr int kRowConverterOutOfMemory = -101;

// A new converter between two formats in *converter; 0, or a negative error of the codec's kind.
int PKFormatRowConverter_Create(const PixelFormatId& input, const PixelFormatId& output,
                                tagPKFormatRowConverter** converter, IColorConverter* colour);
