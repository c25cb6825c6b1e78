// A page's whole content moved under one canvas, as the half turn and the mirror wrap it, or
// taken off the page to be placed on a sheet.
#pragma once
#include "core/SmartPtr.h"
#include "dom/Canvas.h"
#include "dom/FixedPage.h"
#include "dom/INode.h"

#include <vector>

namespace Qvist::Stock {

// Detaches every child of the page, in order; when the page is filed in a cache, the content
// leaves the cache's lists all at once (one pass however many children the page has, where a
// child leaving on its own would cost a pass over them).
std::vector<SmartPtr<Dom::INode>> takePageContent(const SmartPtr<Dom::FixedPage>& page);

// Moves every child of the page, in order, under `canvas`, which becomes the page's only child;
// the page stays filed in the cache it is filed in, with all its nodes.
void wrapPageContent(const SmartPtr<Dom::FixedPage>& page, const SmartPtr<Dom::Canvas>& canvas);

} // namespace Qvist::Stock
