// One simple glyph's outline under construction, written as a "glyf" record without
// instructions: flags 1 (on the curve) or 0, every coordinate a signed 16-bit delta from the
// point before.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"

#include <cstdint>
#include <vector>

namespace Qvist::Convert2Ttf {

class TTFGlyph {
public:
    // The most points and contours a simple glyph's record can count.
    static constexpr size_t kMaxPoints = 0xFFFF;
    static constexpr size_t kMaxContours = 0x7FFF;

    // Room for the given number of contours.
    explicit TTFGlyph(int16_t numberOfContours);

    void setBBox(int16_t xMin, int16_t yMin, int16_t xMax, int16_t yMax);
    void addPoint(int16_t x, int16_t y, bool onCurve);
    // Ends the contour at the last point added; nothing before the first point.
    void endContour();

    // 12 + 2 per contour + 5 per point; 0 for a glyph without points or ends, and for one
    // that outgrew kMaxPoints or kMaxContours, which is written empty.
    size_t size() const;
    void write(SmartPtr<BackingStore> out) const;

    size_t pointCount() const { return flags_.size(); }
    size_t contourCount() const { return ends_.size(); }
    bool overflowed() const { return overflowed_; }
    int32_t lastX() const { return lastX_; }
    int32_t lastY() const { return lastY_; }

private:
    int16_t box_[4] = {};
    std::vector<uint16_t> ends_;
    std::vector<uint8_t> flags_;
    std::vector<int16_t> dx_;
    std::vector<int16_t> dy_;
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
    bool overflowed_ = false;
};

} // namespace Qvist::Convert2Ttf
