// The watermark a page carries for a layout subfilter to place again: the node behind the
// page's "WatermarkNode" attribute.
#pragma once
#include "core/SmartPtr.h"
#include "dom/FixedPage.h"
#include "dom/INode.h"
#include "resources/Resource.h"

namespace Qvist::Stock {

struct PageWatermark {
    SmartPtr<Dom::INode> node;  // null when the page carries none
    bool underlay = false;      // its "isUnderlay": beneath the page content
    bool firstPageOnly = false; // its "isFirstPageOnly"
};

// A clone of the node of the page's "WatermarkNode" resource, without its "isUnderlay" and
// "isFirstPageOnly" attributes, whose values come with it; nothing for a page without one.
PageWatermark takePageWatermark(const SmartPtr<Dom::FixedPage>& page);
// The same in two steps: the page's "WatermarkNode" resource (null without one), and the
// watermark from it.
SmartPtr<Resource> pageWatermarkResource(const SmartPtr<Dom::FixedPage>& page);
PageWatermark takeWatermark(const SmartPtr<Resource>& resource);

} // namespace Qvist::Stock
