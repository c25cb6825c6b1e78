// One subfilter of the library driven on its own: a controller with the layout sample's job
// (600 dpi, Letter, the settings given) and an open document, the subfilter appended to it, and
// pages handed to it one at a time, each answered with the caches it emitted.
#pragma once
#include "testing/LayoutSample.h"

#include "core/Matrix.h"
#include "dom/Canvas.h"
#include "dom/FixedPage.h"
#include "dom/NodeFactory.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "properties/PropertyValue.h"
#include "resources/NodeResource.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

namespace StockTesting {

using Caches = std::vector<Qvist::SmartPtr<Qvist::PageElementCache>>;

// A4 at 600 dpi, in device pixels.
inline constexpr float kA4Width = 4960.63f, kA4Height = 7015.748f;

template <class Filter> class OneSubfilter {
public:
    using Setting = std::pair<std::string, std::string>;
    explicit OneSubfilter(std::initializer_list<Setting> settings)
        : OneSubfilter(QvTesting::LayoutSettings(settings)) {}
    explicit OneSubfilter(const QvTesting::LayoutSettings& settings) {
        QvTesting::openLayoutJob(*controller, settings);
        controller->startNode(Qvist::Dom::NodeFactory::getInstance()->createNodeInstance("Document"));
        filter = Qvist::SmartPtr<Filter>(new Filter(controller));
        controller->appendFilter(Qvist::SmartPtr<Qvist::SubfilterCore>(filter.get()));
    }
    ~OneSubfilter() { controller->clearPipeline(); }
    OneSubfilter(const OneSubfilter&) = delete;
    OneSubfilter& operator=(const OneSubfilter&) = delete;

    // The page in a cache of its own, under the open document; `deflated` holds it first.
    Caches run(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& page, bool deflated = false) {
        page->setScopeParent(Qvist::SmartPtr<Qvist::Dom::ScopeNode>(controller->getDocument().get()));
        Qvist::SmartPtr<Qvist::PageElementCache> cache(new Qvist::PageElementCache(page));
        if (deflated)
            cache->deflate();
        // As the controller does, a filter that holds pages gets the page in its work buffer.
        if (filter->getUsingWorkBuffer())
            filter->getWorkBuffer().push_back(cache);
        return process(cache);
    }
    // The end of the open document, as the controller sends it after its last page.
    Caches endDocument() {
        Qvist::SmartPtr<Qvist::PageElementCache> end(new Qvist::PageElementCache);
        end->setEventMask(Qvist::Controller::DOCUMENT_END);
        return process(end);
    }

    Qvist::SmartPtr<Qvist::Controller> controller{new Qvist::Controller(false)};
    Qvist::SmartPtr<Filter> filter;

private:
    Caches process(const Qvist::SmartPtr<Qvist::PageElementCache>& cache) {
        filter->processPage(cache);
        Caches out(filter->getOutputBuffer().begin(), filter->getOutputBuffer().end());
        filter->getOutputBuffer().clear();
        return out;
    }
};

// A page of the size with the settings given and `children` paths named "c1", "c2", ...
inline Qvist::SmartPtr<Qvist::Dom::FixedPage>
testPage(float width, float height, const QvTesting::LayoutSettings& settings, int children) {
    Qvist::SmartPtr<Qvist::Dom::INode> node =
        Qvist::Dom::NodeFactory::getInstance()->createNodeInstance("FixedPage");
    Qvist::SmartPtr<Qvist::Dom::FixedPage> page(dynamic_cast<Qvist::Dom::FixedPage*>(node.get()));
    page->setWidth(width);
    page->setHeight(height);
    for (const auto& [name, value] : settings)
        page->setProperty(name, Qvist::PropertyValue(value), false);
    for (int i = 1; i <= children; ++i) {
        Qvist::SmartPtr<Qvist::Dom::INode> path =
            Qvist::Dom::NodeFactory::getInstance()->createNodeInstance("Path");
        path->setAttr("Name", Qvist::Dom::Attribute("c" + std::to_string(i)));
        page->addChild(path);
    }
    return page;
}

// A canvas named "wm" given to the page as its "WatermarkNode", with its two placement flags;
// the canvas is returned (the layouts place a clone of it).
inline Qvist::SmartPtr<Qvist::Dom::INode> giveWatermark(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& page,
                                                        bool underlay, bool firstPageOnly) {
    Qvist::SmartPtr<Qvist::Dom::INode> mark =
        Qvist::Dom::NodeFactory::getInstance()->createNodeInstance("Canvas");
    mark->setAttr("Name", Qvist::Dom::Attribute("wm"));
    mark->setAttr("isUnderlay", Qvist::Dom::Attribute(underlay));
    mark->setAttr("isFirstPageOnly", Qvist::Dom::Attribute(firstPageOnly));
    Qvist::SmartPtr<Qvist::Resource> resource(new Qvist::NodeResource("wm1", mark));
    page->setAttr("WatermarkNode", Qvist::Dom::Attribute(static_cast<Qvist::RefCount*>(resource.get())));
    return mark;
}

inline Qvist::SmartPtr<Qvist::Dom::FixedPage> pageOf(const Qvist::SmartPtr<Qvist::PageElementCache>& cache) {
    Qvist::SmartPtr<Qvist::Dom::INode> node = cache->getFixedPage();
    return Qvist::SmartPtr<Qvist::Dom::FixedPage>(dynamic_cast<Qvist::Dom::FixedPage*>(node.get()));
}

inline Qvist::SmartPtr<Qvist::Dom::Canvas> canvasOf(const Qvist::SmartPtr<Qvist::Dom::INode>& node) {
    return Qvist::SmartPtr<Qvist::Dom::Canvas>(dynamic_cast<Qvist::Dom::Canvas*>(node.get()));
}

// The "Name" attributes of the node's children, space-separated; "?" for a child without one.
inline std::string childNames(const Qvist::SmartPtr<Qvist::Dom::INode>& node) {
    std::string names;
    for (size_t i = 0; i < node->getNumChildren(); ++i) {
        Qvist::SmartPtr<Qvist::Dom::INode> child = node->getChild(i);
        names += (i ? " " : "") + (child->containsAttr("Name") ? std::string(child->getAttr("Name")) : "?");
    }
    return names;
}

inline std::string text(const Qvist::SmartPtr<Qvist::Dom::ScopeNode>& scope, const std::string& name) {
    return std::string(scope->getProperty(name));
}

// The scope holds an entry of the name of its own, an empty one included (a mark such as
// "ProcessedPageOrientation", or a setting removed with an empty entry left).
inline bool holdsEntry(const Qvist::SmartPtr<Qvist::Dom::ScopeNode>& scope, const std::string& name) {
    return scope->asProperty().exists(name);
}

using Six = std::array<float, 6>;

// The six values of the transform match, scales to 1e-5 and offsets to a hundredth of a pixel.
inline void expectTransform(const Qvist::Matrix& m, const Six& expected, const std::string& what) {
    for (size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(m[k], expected[k], k < 4 ? 1e-5 : 0.01) << what << ", value " << k << ": " << m;
}

} // namespace StockTesting
