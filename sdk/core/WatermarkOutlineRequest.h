// The watermark outline request: the 1324-byte record the watermark subfilter fills in a named
// section for the watermark assistant. Its offsets, and the reads of its fields over a byte view,
// header-only so that the assistant program uses them without the framework. All multi-byte
// fields are little-endian; the two text fields are UTF-8 and read only up to a NUL within the
// field, never past it.
#pragma once
#include "core/LittleEndian.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Qvist::WatermarkOutlineRequest {

constexpr size_t kSize = 1324;

// Field offsets.
constexpr size_t kPageWidth = 0, kPageHeight = 4, kPointSize = 8, kResolution = 12, kBold = 16, kFace = 17,
                 kAngle = 276, kItalic = 280, kText = 281, kX = 1308, kY = 1312, kHorizontal = 1316,
                 kVertical = 1320;
// What the writer copies of each text (a NUL follows), and how far a reader looks for the NUL.
constexpr size_t kFaceWritten = 255, kTextWritten = 1023;
constexpr size_t kFaceRead = 256, kTextRead = 1024;

// The fields of a record, read from `view`, which holds kSize bytes.
struct Fields {
    float pageWidth = 0, pageHeight = 0;
    int32_t pointSize = 0, resolution = 0;
    bool bold = false;
    std::string face; // at most kFaceRead bytes
    float angle = 0;
    bool italic = false;
    std::string text; // at most kTextRead bytes
    float x = 0, y = 0;
    int32_t horizontal = 0, vertical = 0;
};

// The bytes of a text field up to its first NUL, at most `limit` of them.
inline std::string textField(const uint8_t* at, size_t limit) {
    size_t n = 0;
    while (n < limit && at[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(at), n);
}

inline Fields read(const uint8_t* view) {
    Fields f;
    f.pageWidth = LittleEndian::loadFloat(view + kPageWidth);
    f.pageHeight = LittleEndian::loadFloat(view + kPageHeight);
    f.pointSize = LittleEndian::loadI32(view + kPointSize);
    f.resolution = LittleEndian::loadI32(view + kResolution);
    f.bold = view[kBold] != 0;
    f.face = textField(view + kFace, kFaceRead);
    f.angle = LittleEndian::loadFloat(view + kAngle);
    f.italic = view[kItalic] != 0;
    f.text = textField(view + kText, kTextRead);
    f.x = LittleEndian::loadFloat(view + kX);
    f.y = LittleEndian::loadFloat(view + kY);
    f.horizontal = LittleEndian::loadI32(view + kHorizontal);
    f.vertical = LittleEndian::loadI32(view + kVertical);
    return f;
}

} // namespace Qvist::WatermarkOutlineRequest
