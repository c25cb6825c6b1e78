// A page's whole content moved under one canvas, as the half turn and the mirror wrap it.
#pragma once
#include "core/SmartPtr.h"
#include "dom/Canvas.h"
#include "dom/FixedPage.h"

namespace Qvist::Stock {

// Moves every child of the page, in order, under `canvas`, which becomes the page's only child;
// the page stays filed in the cache it is filed in, with all its nodes. The move costs one pass
// however many children the page has: the content leaves the cache's lists all at once, where a
// child leaving on its own would cost a pass over them.
void wrapPageContent(const SmartPtr<Dom::FixedPage>& page, const SmartPtr<Dom::Canvas>& canvas);

} // namespace Qvist::Stock
