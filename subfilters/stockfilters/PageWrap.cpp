#include "PageWrap.h"

namespace Qvist::Stock {

void wrapPageContent(const SmartPtr<Dom::FixedPage>& page, const SmartPtr<Dom::Canvas>& canvas,
                     PageElementCache* cache) {
    SmartPtr<Dom::INode> root(page.get());
    if (PageElementCache* filed = page->getPageElementCache())
        filed->removePageElementTree(root);
    std::vector<SmartPtr<Dom::INode>> children = page->detachChildren();
    canvas->attachChildren(children);
    page->addChild(SmartPtr<Dom::INode>(canvas.get()));
    if (cache)
        cache->addPageElementTree(root);
}

} // namespace Qvist::Stock
