// A page's whole content moved under one canvas, as the half turn and the mirror wrap it.
#pragma once
#include "core/SmartPtr.h"
#include "dom/Canvas.h"
#include "dom/FixedPage.h"
#include "pipeline/PageElementCache.h"

namespace Qvist::Stock {

// Moves every child of the page, in order, under `canvas`, which becomes the page's only child.
// The page's tree leaves `cache` while it moves and is filed there again afterwards, so the move
// costs one pass however many children the page has (a child that leaves a cache on its own
// costs a pass over the cache's lists). With a null cache the tree is filed nowhere.
void wrapPageContent(const SmartPtr<Dom::FixedPage>& page, const SmartPtr<Dom::Canvas>& canvas,
                     PageElementCache* cache);

} // namespace Qvist::Stock
