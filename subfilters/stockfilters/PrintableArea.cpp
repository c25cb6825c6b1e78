/*
 * Builds the rectangular clip inside a page's margins and tests lengths for use as divisors.
 */
#include "PrintableArea.h"

#include <cmath>

namespace Qvist::Stock {

SmartPtr<Path> printableAreaClip(float width, float height, const PageMargins& m) {
    SmartPtr<Path> clip(new Path(EvenOdd));
    // A page of 100 by 200 with margins of 10 gets the corners (10, 10), (90, 10), (90, 190) and
    // (10, 190).
    clip->addNewSegment(m.left, m.top, MoveTo, 1, false);
    clip->addNewSegment(width - m.right, m.top, Qvist::LineTo, 4, false);
    *clip << Point(width - m.right, height - m.bottom) << Point(m.left, height - m.bottom)
          << Point(m.left, m.top);
    clip->closePath();
    return clip;
}

bool positiveLength(float length) {
    return std::isfinite(length) && length > 0;
}

} // namespace Qvist::Stock
