// BMP files for tests, written field by field: a file header, a 40-byte info header, the colour
// table and the pixel array exactly as given.
#pragma once
#include "core/LittleEndian.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QvTesting {

struct BmpFile {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitsPerPixel = 24;
    uint32_t compression = 0;
    // Entries of blue, green, red and a reserved byte.
    std::vector<uint8_t> table;
    // The pixel array as stored: rows bottom-up (top-down for a negative height), padded.
    std::vector<uint8_t> pixels;
    uint32_t infoSize = 40;
    // Where the pixel array is said to begin; right behind the table when not given.
    std::optional<uint32_t> pixelOffset;

    std::string bytes() const {
        const uint32_t offset = pixelOffset.value_or(static_cast<uint32_t>(14 + 40 + table.size()));
        std::vector<uint8_t> out(14 + 40);
        out[0] = 'B', out[1] = 'M';
        Qvist::LittleEndian::storeU32(&out[2], static_cast<uint32_t>(14 + 40 + table.size() + pixels.size()));
        Qvist::LittleEndian::storeU32(&out[10], offset);
        uint8_t* info = &out[14];
        Qvist::LittleEndian::storeU32(info, infoSize);
        Qvist::LittleEndian::storeI32(info + 4, width);
        Qvist::LittleEndian::storeI32(info + 8, height);
        Qvist::LittleEndian::storeU16(info + 12, 1);
        Qvist::LittleEndian::storeU16(info + 14, bitsPerPixel);
        Qvist::LittleEndian::storeU32(info + 16, compression);
        Qvist::LittleEndian::storeU32(info + 20, static_cast<uint32_t>(pixels.size()));
        Qvist::LittleEndian::storeU32(info + 24, 3780);
        Qvist::LittleEndian::storeU32(info + 28, 3780);
        out.insert(out.end(), table.begin(), table.end());
        out.insert(out.end(), pixels.begin(), pixels.end());
        return std::string(out.begin(), out.end());
    }
};

// A colour table of 2^bits entries, entry i being blue i, green 2i, red 3i (modulo 256).
inline std::vector<uint8_t> bmpTable(int bits) {
    std::vector<uint8_t> table;
    for (int i = 0; i < (1 << bits); ++i)
        table.insert(table.end(), {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), 0});
    return table;
}

// The blue, green and red bytes of entry i of bmpTable.
inline std::vector<uint8_t> bmpEntry(int i) {
    return {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i)};
}

} // namespace QvTesting
