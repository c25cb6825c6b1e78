// The two header records of the ".rim" raw raster format, 32-bit little-endian words: the
// header at offset 0 and, for indexed rasters only, the palette header behind it. The palette
// data follows at the palette offset and the pixel rows at the data offset.
#pragma once
#include <cstddef>
#include <cstdint>

namespace Qvist {

struct RawHeader {
    static constexpr uint32_t kMagic = 0x5741521B;
    static constexpr size_t kSize = 40;

    uint32_t magic = 0;
    uint32_t dataOffset = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t components = 0;
    int32_t bitsPerComponent = 0;
    int32_t colourMode = 0;
    float scaleX = 0;
    float scaleY = 0;
    uint32_t indexed = 0;

    void store(uint8_t* at) const;
    static RawHeader load(const uint8_t* at);
};

struct RawPaletteHeader {
    static constexpr size_t kSize = 16;
    // Where the palette of every raster written here begins: right behind both headers.
    static constexpr uint32_t kPaletteOffset = 56;

    uint32_t paletteOffset = 0;
    uint32_t paletteDataSize = 0;
    uint32_t paletteComps = 0;
    int32_t indexedImageFormat = 0;

    void store(uint8_t* at) const;
    static RawPaletteHeader load(const uint8_t* at);
};

} // namespace Qvist
