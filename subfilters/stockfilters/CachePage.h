// The page a subfilter works on, from the cache it was given.
#pragma once
#include "core/SmartPtr.h"
#include "dom/FixedPage.h"
#include "pipeline/PageElementCache.h"

namespace Qvist::Stock {

// The cache's page, its tree read back first when the cache is held (deflated); null for a
// cache of events only.
SmartPtr<Dom::FixedPage> inflatedPage(const SmartPtr<PageElementCache>& cache);

} // namespace Qvist::Stock
