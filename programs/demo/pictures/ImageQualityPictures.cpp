/*
 * Draws small square profile and colour-profile pictures by writing pixels straight into a buffer
 * that starts out in the mask colour. Two constant tables drive both listing and drawing:
 * allNames() composes the file names from them, and draw() composes the same names again and
 * compares them until one matches. A naming change therefore has to be made in both functions, or
 * the listed name falls through to the empty frame.
 */
#include "ImageQualityPictures.h"

#include <array>
#include <cstdint>

namespace ImageQualityPictures {

namespace {

using PreviewPictures::Picture;

constexpr int kSize = 32;
constexpr uint32_t kInk = 0x202020;
constexpr uint32_t kUserMark = 0x2060E0;
constexpr uint32_t kDownloadMark = 0x20A040;

// The profile types' names in the file names and their colours.
struct Kind {
    const char* code;
    uint32_t colour;
};
constexpr std::array<Kind, 5> kKinds = {
    {{"Ge", 0x909090}, {"Ph", 0xD08040}, {"Pr", 0x4080D0}, {"LA", 0x40A060}, {"Adv", 0xA050B0}}};

// The colour-profile pictures: the stripes each shows.
struct ColourProfile {
    const char* name;
    std::array<uint32_t, 4> stripes;
    // How many entries of `stripes` are shown; the zeros after them only fill the array.
    int count;
};
constexpr std::array<ColourProfile, 3> kColourProfiles = {
    {{"3701_RGB", {0xE03030, 0x30B030, 0x3050E0, 0}, 3},
     {"3701_CMYK", {0x20C0E0, 0xE040C0, 0xF0E020, 0x202020}, 4},
     {"3701_DstP", {0x808080, 0xC0C0C0, 0, 0}, 2}}};

// Weighs red, green and blue by 30, 59 and 11 parts in a hundred: 0xE03030 gives (6720 + 2832 +
// 528) / 100 = 100, so 0x646464.
uint32_t grey(uint32_t c) {
    const uint32_t level = (((c >> 16) & 0xFF) * 30 + ((c >> 8) & 0xFF) * 59 + (c & 0xFF) * 11) / 100;
    return level << 16 | level << 8 | level;
}

Picture blank() {
    Picture p;
    p.width = kSize;
    p.height = kSize;
    p.pixels.assign(static_cast<size_t>(kSize) * kSize, PreviewPictures::kMask);
    return p;
}

// Does no clipping: the rectangle must lie inside the picture, or the index runs into another row
// or past the buffer.
void fill(Picture& p, int x, int y, int w, int h, uint32_t c) {
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            p.pixels[static_cast<size_t>(row) * p.width + col] = c;
}

void frame(Picture& p, int x, int y, int w, int h, uint32_t c) {
    fill(p, x, y, w, 1, c);
    fill(p, x, y + h - 1, w, 1, c);
    fill(p, x, y, 1, h, c);
    fill(p, x + w - 1, y, 1, h, c);
}

// A sheet in the type's colour; user profiles carry a mark in the corner, downloaded ones a
// second mark beside it.
Picture profile(uint32_t colour, bool user, bool downloaded) {
    Picture p = blank();
    fill(p, 4, 2, 24, 28, colour);
    frame(p, 4, 2, 24, 28, kInk);
    if (user)
        fill(p, 20, 22, 6, 6, kUserMark);
    if (downloaded)
        fill(p, 12, 22, 6, 6, kDownloadMark);
    return p;
}

Picture stripes(const ColourProfile& profile, bool gray) {
    Picture p = blank();
    // The counts 2, 3 and 4 divide 24 evenly into widths of 12, 8 and 6, so the stripes reach
    // exactly to the frame drawn one pixel outside them.
    const int width = 24 / profile.count;
    for (int i = 0; i < profile.count; ++i)
        fill(p, 4 + i * width, 6, width, 20, gray ? grey(profile.stripes[i]) : profile.stripes[i]);
    frame(p, 3, 5, 26, 22, gray ? grey(kInk) : kInk);
    return p;
}

} // namespace

std::vector<std::string> allNames() {
    std::vector<std::string> names;
    for (const Kind& kind : kKinds) {
        names.push_back(std::string("0401_") + kind.code + ".bmp");
        names.push_back(std::string("0401_C") + kind.code + ".bmp");
        names.push_back(std::string("0401_C") + kind.code + "Fennick.bmp");
    }
    names.push_back("0401_CN.bmp");
    for (const ColourProfile& profile : kColourProfiles) {
        names.push_back(std::string(profile.name) + ".bmp");
        names.push_back(std::string(profile.name) + "_Gray.bmp");
    }
    return names;
}

// The name alone picks the variant: a C before the code adds the user mark, and a further Fennick
// after it adds the download mark too.
Picture draw(const std::string& name) {
    for (const Kind& kind : kKinds) {
        const std::string code = kind.code;
        if (name == "0401_" + code + ".bmp")
            return profile(kind.colour, false, false);
        if (name == "0401_C" + code + ".bmp")
            return profile(kind.colour, true, false);
        if (name == "0401_C" + code + "Fennick.bmp")
            return profile(kind.colour, true, true);
    }
    for (const ColourProfile& profile : kColourProfiles) {
        if (name == std::string(profile.name) + ".bmp")
            return stripes(profile, false);
        if (name == std::string(profile.name) + "_Gray.bmp")
            return stripes(profile, true);
    }
    // The empty slot, and any other name: an empty frame.
    Picture p = blank();
    frame(p, 4, 2, 24, 28, kInk);
    return p;
}

} // namespace ImageQualityPictures
