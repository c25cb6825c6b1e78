#include "CachePage.h"

namespace Qvist::Stock {

SmartPtr<Dom::FixedPage> inflatedPage(const SmartPtr<PageElementCache>& cache) {
    if (cache->isDeflated())
        cache->inflate();
    SmartPtr<Dom::INode> node = cache->getFixedPage();
    return SmartPtr<Dom::FixedPage>(dynamic_cast<Dom::FixedPage*>(node.get()));
}

} // namespace Qvist::Stock
