#include "PageWrap.h"

#include "pipeline/PageElementCache.h"

#include <vector>

namespace Qvist::Stock {

void wrapPageContent(const SmartPtr<Dom::FixedPage>& page, const SmartPtr<Dom::Canvas>& canvas) {
    std::vector<SmartPtr<Dom::INode>> children;
    if (PageElementCache* filed = page->getPageElementCache()) {
        children.reserve(page->getNumChildren());
        for (size_t i = 0; i < page->getNumChildren(); ++i)
            children.push_back(page->getChild(i));
        filed->removeElementsByMask(PageElementCache::kContentTypes);
    } else {
        children = page->detachChildren();
    }
    canvas->attachChildren(children);
    page->addChild(SmartPtr<Dom::INode>(canvas.get())); // files the canvas and the content again
}

} // namespace Qvist::Stock
