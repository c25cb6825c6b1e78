// The demo's per-page subfilter: it adds a mark to every page, a small square near the top
// right corner filled with a solid brush, named "DemoMark".
#include "dom/Attribute.h"
#include "dom/NodeFactory.h"
#include "dom/Path.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

#include <string>
#include <vector>

namespace {

using namespace Qvist;

SmartPtr<Dom::INode> make(const std::string& name) {
    return Dom::NodeFactory::getInstance()->createNodeInstance(name);
}

class PageMark : public SubfilterCore {
public:
    explicit PageMark(SmartPtr<Controller> controller) : SubfilterCore("PageMark", PER_PAGE, controller) {}

    void applyFilter(SmartPtr<PageElementCache> cache) override {
        const SmartPtr<Dom::INode> page = cache->getFixedPage();
        const double width = page->containsAttr("Width") ? page->getAttr("Width").toReal() : 0;
        // A square of a twentieth of the page's width, as far from the top and right edges.
        const float side = static_cast<float>(width / 20), left = static_cast<float>(width) - 2 * side,
                    top = side;
        SmartPtr<Dom::INode> mark = make("Path");
        mark->setAttr("Name", Dom::Attribute("DemoMark"));
        mark->setAttr("Data", Dom::Attribute(static_cast<RefCount*>(new Path(Rect(left, top, side, side)))));
        SmartPtr<Dom::INode> fill = make("Path.Fill");
        SmartPtr<Dom::INode> brush = make("SolidColorBrush");
        brush->setAttr("Color", Dom::Attribute(Colour(0xE0, 0x30, 0x30, 0xFF)));
        fill->addChild(brush);
        mark->addChild(fill);
        page->addChild(mark);
        outputPage(cache);
    }
};

} // namespace

extern "C" void RegisterSubfilter(SmartPtr<Controller> controller,
                                  std::vector<SmartPtr<SubfilterCore>>& out) {
    SmartPtr<SubfilterCore> filter(new PageMark(controller));
    filter->setEnabled(true);
    out.push_back(filter);
}
