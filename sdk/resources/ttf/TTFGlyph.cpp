/*
 * Builds an outline point by point and turns it into one record. addPoint stores differences from
 * the previous point, endContour closes the points added so far, and write sizes its buffer from
 * size(), so the two must agree byte for byte. TTFGlyphTable relies on the same figure for its
 * offsets.
 */
#include "resources/ttf/TTFGlyph.h"

#include "core/BigEndian.h"

namespace Qvist::Convert2Ttf {

namespace {
constexpr size_t kInitialPoints = 32;
}

TTFGlyph::TTFGlyph(int16_t numberOfContours) {
    ends_.reserve(numberOfContours > 0 ? size_t(numberOfContours) + 1 : 1);
    flags_.reserve(kInitialPoints);
    dx_.reserve(kInitialPoints);
    dy_.reserve(kInitialPoints);
}

void TTFGlyph::setBBox(int16_t xMin, int16_t yMin, int16_t xMax, int16_t yMax) {
    box_[0] = xMin;
    box_[1] = yMin;
    box_[2] = xMax;
    box_[3] = yMax;
}

void TTFGlyph::addPoint(int16_t x, int16_t y, bool onCurve) {
    if (flags_.size() == kMaxPoints) {
        // The flag is never cleared: from here on size() is 0 and the whole glyph is dropped
        // rather than cut short.
        overflowed_ = true;
        return;
    }
    flags_.push_back(onCurve ? 1 : 0);
    // The last point starts at (0, 0), so the first delta is the point itself: x values 100 and
    // 150 are stored as 100 and 50.
    dx_.push_back(static_cast<int16_t>(x - lastX_));
    dy_.push_back(static_cast<int16_t>(y - lastY_));
    lastX_ = x;
    lastY_ = y;
}

void TTFGlyph::endContour() {
    // Without this check the index of the last point would wrap below zero.
    if (flags_.empty())
        return;
    if (ends_.size() == kMaxContours) {
        overflowed_ = true;
        return;
    }
    ends_.push_back(static_cast<uint16_t>(flags_.size() - 1));
}

size_t TTFGlyph::size() const {
    if (overflowed_ || (flags_.empty() && ends_.empty()))
        return 0;
    // The 12 bytes are the contour count, the box and the instruction length; a point takes a flag
    // and two words. A triangle is 12 + 2 + 15 = 29 bytes.
    return 12 + 2 * ends_.size() + 5 * flags_.size();
}

// The contour count written is the number of contours ended, which is the outline's own count
// for every glyph the conversion makes, so that the record always matches its size.
void TTFGlyph::write(SmartPtr<BackingStore> out) const {
    const size_t n = size();
    if (n == 0)
        return;
    std::vector<uint8_t> record(n);
    uint8_t* p = record.data();
    BigEndian::storeI16(p, static_cast<int16_t>(ends_.size()));
    for (int i = 0; i < 4; ++i)
        BigEndian::storeI16(p + 2 + 2 * i, box_[i]);
    p += 10;
    for (uint16_t end : ends_) {
        BigEndian::storeU16(p, end);
        p += 2;
    }
    BigEndian::storeU16(p, 0); // instructionLength
    p += 2;
    // The flags leave the short-vector, same-as-previous and repeat bits clear, so readers expect
    // one flag per point and a full word for each delta, zero deltas included.
    for (uint8_t flag : flags_)
        *p++ = flag;
    for (int16_t d : dx_) {
        BigEndian::storeI16(p, d);
        p += 2;
    }
    for (int16_t d : dy_) {
        BigEndian::storeI16(p, d);
        p += 2;
    }
    out->write(reinterpret_cast<const char*>(record.data()), record.size());
}

} // namespace Qvist::Convert2Ttf
