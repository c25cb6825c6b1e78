#include "pagescale/PageScaleOperations.h"

#include <utility>

namespace {

float positiveOr(float size, float fallback) {
    return size > 0 ? size : fallback; // false for NaN
}

} // namespace

float getPageWidthOrA4(Qvist::SmartPtr<Qvist::Dom::FixedPage> page) {
    return positiveOr(page->getWidth(), Qvist::Stock::kA4WidthAt600);
}

float getPageHeightOrA4(Qvist::SmartPtr<Qvist::Dom::FixedPage> page) {
    return positiveOr(page->getHeight(), Qvist::Stock::kA4HeightAt600);
}

int32_t sizeDiffersFromOriented(float pageWidth, float pageHeight, float sheetWidth, float sheetHeight,
                                int32_t landscape) {
    float a = sheetWidth, b = sheetHeight;
    if (landscape != 0 ? b > a : a > b)
        std::swap(a, b);
    return pageWidth == a && pageHeight == b ? 0 : 1;
}

bool addRectangleToPath(Qvist::SmartPtr<Qvist::Path> path, float width, float height, float left, float right,
                        float top, float bottom) {
    const float x0 = left, y0 = top, x1 = width - right, y1 = height - bottom;
    path->addNewSegment(x0, y0, Qvist::MoveTo, 1, false);
    path->addNewSegment(x1, y0, Qvist::LineTo, 3, true);
    path->addSegmentPoint(x1, y1, 1);
    path->addSegmentPoint(x0, y1, 2);
    path->addSegmentPoint(x0, y0, 3);
    path->closePath();
    return true;
}
