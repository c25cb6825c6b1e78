#include "CachePage.h"

#include <typeinfo>

namespace Qvist::Stock {

SmartPtr<Dom::FixedPage> inflatedPage(const SmartPtr<PageElementCache>& cache) {
    if (cache->isDeflated())
        cache->inflate();
    const SmartPtr<Dom::INode> node = cache->getFixedPage();
    Dom::INode* filed = node.get();
    if (!filed)
        return nullptr;
    // Nearly every page node is a plain FixedPage: its exact type settles it without a search
    // of the class tree; any other type still goes through dynamic_cast.
    if (typeid(*filed) == typeid(Dom::FixedPage))
        return SmartPtr<Dom::FixedPage>(static_cast<Dom::FixedPage*>(filed));
    return SmartPtr<Dom::FixedPage>(dynamic_cast<Dom::FixedPage*>(filed));
}

} // namespace Qvist::Stock
