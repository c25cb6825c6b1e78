// The clip a layout subfilter gives a page it places on a sheet: the page's printable area, the
// page inside its margins.
#pragma once
#include "core/SmartPtr.h"
#include "dom/Path.h"

namespace Qvist::Stock {

struct PageMargins {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Fill rule 0: a move to (left, top), one line through the other three corners and back to
// (left, top), and a close; for a page of `width` by `height`.
SmartPtr<Path> printableAreaClip(float width, float height, const PageMargins& margins);

// The lengths are finite and above 0: a size a scale may be divided by.
bool positiveLength(float length);

} // namespace Qvist::Stock
