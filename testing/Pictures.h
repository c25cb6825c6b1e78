// Pictures for tests and benchmarks: deterministic pixels, encoded as PNG, JPEG or TIFF by the
// libraries themselves, and the libraries' own decoding of such files for comparison.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace QvTesting {

struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    int components = 0; // 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA
    std::vector<uint8_t> pixels;
};

// Rows of varied bytes (every component differs from its neighbours).
Picture pattern(uint32_t width, uint32_t height, int components);
// An RGB page as scans and photographs are: smooth gradients with a little texture.
Picture texturedPage(uint32_t width, uint32_t height);
// `size` bytes of text, noise and long runs, in turn.
std::string mixedBytes(size_t size);

enum class PngLayout {
    Plain,
    Interlaced,
    // Indexed colour: the picture's RGB pixels must use at most 256 colours.
    Palette,
};

// What a PNG file holds beyond the picture's rows.
struct PngOptions {
    PngLayout layout = PngLayout::Plain;
    // 16: each sample v is written as the 16-bit value with v as its high byte and v XOR 0x5A
    // as its low byte.
    int bitDepth = 8;
    // tRNS entries of a palette file.
    std::vector<uint8_t> paletteAlpha;
    // A tRNS colour key of a grey or RGB file: the colour of the first pixel.
    bool colourKey = false;
    // pHYs in pixels per metre on both axes; 0 for none.
    uint32_t pixelsPerMetre = 0;
    // An iCCP chunk with these bytes as its profile.
    std::string iccProfile;
};

std::string encodePng(const Picture& picture, PngLayout layout = PngLayout::Plain);
std::string encodePng(const Picture& picture, const PngOptions& options);

// What a JPEG file holds beyond the picture's rows.
struct JpegOptions {
    int quality = 90;
    // A JFIF density (unit 0, 1 or 2 and the two densities); -1 keeps the library's default.
    int densityUnit = -1;
    uint16_t xDensity = 1;
    uint16_t yDensity = 1;
    // The data of an APP1 segment written behind the JFIF header; none when empty.
    std::string app1;
    // A four-component picture written as CMYK.
    bool cmyk = false;
};

// Components 1 or 3 (4 with `cmyk`).
std::string encodeJpeg(const Picture& picture, int quality = 90);
std::string encodeJpeg(const Picture& picture, const JpegOptions& options);
// A minimal ICC profile header of `length` bytes (at least 132) that the PNG library accepts
// for an RGB or grey file.
std::string minimalIccProfile(bool rgb, size_t length = 132);

// What a TIFF file holds, written by libtiff with one directory.
struct TiffLayout {
    uint32_t width = 4;
    uint32_t height = 3;
    uint16_t samples = 3;
    uint16_t bits = 8;
    // -1 writes the file without a Photometric tag.
    int photometric = 2;
    // Separate planes: the 8-bit samples of `pixels` are split into one plane each.
    bool planar = false;
    // 0: all rows in one strip.
    uint32_t rowsPerStrip = 0;
    uint16_t compression = 1;
    // Resolution tags, written when positive; the unit when not -1.
    float xResolution = 0;
    float yResolution = 0;
    int resolutionUnit = -1;
    // A palette file's colour map: the reds, then the greens, then the blues.
    std::vector<uint16_t> colourMap;
    std::vector<uint16_t> extraSamples;
    // The rows as TIFF stores them interleaved (packed below 8 bits).
    std::vector<uint8_t> pixels;
    // A strip whose bytes are written as data its codec cannot decode; -1 for none.
    int corruptStrip = -1;
    // Tags taken out of the written directory (libtiff writes both resolutions or neither).
    std::vector<uint16_t> droppedTags;
};

std::string encodeTiff(const TiffLayout& layout);
// libtiff's own decoding of a file's strips, concatenated, or of one strip of encoded bytes
// given as a whole LZW strip of a grey picture of `size` bytes.
std::vector<uint8_t> decodeTiffStrips(const std::string& file);
std::vector<uint8_t> decodeLzwStripWithLibtiff(const std::string& codes, size_t size);
// libtiff's own LZW codec: the bytes as one strip of a one-row grey picture, and the strip's
// code stream as the file holds it.
std::string encodeLzwStripWithLibtiff(const std::string& bytes);

// libpng's simplified reader in the file's own layout; libjpeg's decoder with its defaults.
// Throw std::runtime_error when the library refuses the file.
Picture decodePngWithLibpng(const std::string& file);
Picture decodeJpegWithLibjpeg(const std::string& file);

} // namespace QvTesting
