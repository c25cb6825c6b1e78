// The settings preview's pictures, drawn from the parts of their file names: the sheet in its
// orientation, n-up cells in page order (each page number in a colour of its own), two-sided
// sheets, poster tiles, booklet folds, staples and punch holes, borders, watermark, overlay and
// security-pattern stamps, covers, inserted sheets, job type and scale marks. Each picture is a
// 24-bit BMP on the mask colour, so the layers stack.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace PreviewPictures {

// Pixels 0x00RRGGBB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// What a layer leaves transparent.
constexpr uint32_t kMask = 0xFF00FF;
// A booklet's fold line, and the watermark's stamp.
constexpr uint32_t kFold = 0x0000C0;
constexpr uint32_t kStamp = 0xC08000;
// The size of a portrait sheet's picture; a landscape one is turned.
constexpr int kShort = 60;
constexpr int kLong = 84;

// The colour of page `number` (1 first) in colour or in black and white pictures.
uint32_t pageColour(int number, bool blackWhite);

// Every file the preview names: the bitmap table's leaves, the rules' fixed files and the preview
// document's backdrop and zoom mark, sorted, each once.
std::vector<std::string> allNames();

// The picture a file name describes.
Picture draw(const std::string& name);

// The picture as a bottom-up 24-bit BMP file.
std::vector<unsigned char> bmpBytes(const Picture& picture);

} // namespace PreviewPictures
