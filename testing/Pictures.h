// Pictures for tests and benchmarks: deterministic pixels, encoded as PNG or JPEG by the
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

enum class PngLayout {
    Plain,
    Interlaced,
    // Indexed colour: the picture's RGB pixels must use at most 256 colours.
    Palette,
};

std::string encodePng(const Picture& picture, PngLayout layout = PngLayout::Plain);
// Components 1 or 3.
std::string encodeJpeg(const Picture& picture, int quality = 90);

// libpng's simplified reader in the file's own layout; libjpeg's decoder with its defaults.
// Throw std::runtime_error when the library refuses the file.
Picture decodePngWithLibpng(const std::string& file);
Picture decodeJpegWithLibjpeg(const std::string& file);

} // namespace QvTesting
