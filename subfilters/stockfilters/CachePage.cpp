/*
 * Fetches a cache's page as a typed node.
 */
#include "CachePage.h"

#include "dom/NodeCast.h"

namespace Qvist::Stock {

SmartPtr<Dom::FixedPage> inflatedPage(const SmartPtr<PageElementCache>& cache) {
    // The cache stays inflated on return; nothing here deflates it again.
    if (cache->isDeflated())
        cache->inflate();
    const SmartPtr<Dom::INode> node = cache->getFixedPage();
    return SmartPtr<Dom::FixedPage>(Dom::nodeAs<Dom::FixedPage>(node.get()));
}

} // namespace Qvist::Stock
