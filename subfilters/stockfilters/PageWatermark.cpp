/*
 * Follows a page's attribute to its resource, the resource to its XML node, and returns a clone of
 * that node with its two flags. Where a step finds nothing, the result has a null node and both
 * flags false.
 */
#include "PageWatermark.h"

#include "resources/Resource.h"

namespace Qvist::Stock {

PageWatermark takePageWatermark(const SmartPtr<Dom::FixedPage>& page) {
    return takeWatermark(pageWatermarkResource(page));
}

SmartPtr<Resource> pageWatermarkResource(const SmartPtr<Dom::FixedPage>& page) {
    return page->containsAttr("WatermarkNode") ? page->getAttr("WatermarkNode").toResource() : nullptr;
}

PageWatermark takeWatermark(const SmartPtr<Resource>& resource) {
    PageWatermark watermark;
    SmartPtr<Dom::INode> node = resource ? resource->getXMLRepr() : nullptr;
    if (!node)
        return watermark;
    watermark.node = node->clone();
    for (auto [name, flag] : {std::pair{"isUnderlay", &watermark.underlay},
                              std::pair{"isFirstPageOnly", &watermark.firstPageOnly}}) {
        // The flags are removed from the clone only, so the resource's own node keeps them and can
        // be read again.
        if (watermark.node->containsAttr(name)) {
            *flag = watermark.node->getAttr(name).toBool();
            watermark.node->removeAttr(name);
        }
    }
    return watermark;
}

} // namespace Qvist::Stock
