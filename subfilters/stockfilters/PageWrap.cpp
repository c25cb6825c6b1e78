#include "PageWrap.h"

#include "pipeline/PageElementCache.h"

namespace Qvist::Stock {

std::vector<SmartPtr<Dom::INode>> takePageContent(const SmartPtr<Dom::FixedPage>& page) {
    PageElementCache* filed = page->getPageElementCache();
    if (!filed)
        return page->detachChildren();
    // The page of its cache, in memory: taken in one step, its children handed over as they leave.
    if (!filed->isDeflated() && filed->getFixedPage().get() == page.get())
        return filed->takeContent();
    std::vector<SmartPtr<Dom::INode>> children;
    children.reserve(page->getNumChildren());
    for (size_t i = 0; i < page->getNumChildren(); ++i)
        children.push_back(page->getChild(i));
    filed->removeElementsByMask(PageElementCache::kContentTypes);
    return children;
}

void wrapPageContent(const SmartPtr<Dom::FixedPage>& page, const SmartPtr<Dom::Canvas>& canvas) {
    std::vector<SmartPtr<Dom::INode>> children = takePageContent(page);
    canvas->attachChildren(children);
    page->addChild(SmartPtr<Dom::INode>(canvas.get())); // files the canvas and the content again
}

} // namespace Qvist::Stock
