// Mirror printing: each page's content flipped left to right inside one canvas.
#include "OneSubfilter.h"
#include "SubfilterPageMirror.h"

namespace {

using namespace Qvist;
using namespace StockTesting;

using Mirror = OneSubfilter<SubfilterPageMirror>;

const float W = kA4Width, H = kA4Height;

TEST(PageMirrorTest, EachPageIsFlippedAboutItsPaperWidthInOneCanvasHoldingItsChildrenInOrder) {
    struct Case {
        const char* orientation; // on the page; null: none
        float offset;
        int children;
        bool held;
    };
    for (const Case& c :
         {Case{nullptr, W, 3, false}, Case{"Portrait", W, 3, true}, Case{"Landscape", H, 3, false},
          Case{"ReverseLandscape", H, 1, false}, Case{"Portrait", W, 0, false}}) {
        SCOPED_TRACE(std::string(c.orientation ? c.orientation : "no orientation") + ", " +
                     std::to_string(c.children) + " children" + (c.held ? ", held" : ""));
        Mirror mirror({{"MirrorImage", "MirrorImage"}});
        QvTesting::LayoutSettings settings = {{"PaperSize", "A4"}};
        if (c.orientation)
            settings.emplace_back("Orientation", c.orientation);
        SmartPtr<Dom::FixedPage> page = testPage(W, H, settings, c.children);
        const Caches out = mirror.run(page, c.held);
        ASSERT_EQ(out.size(), 1u);
        ASSERT_EQ(pageOf(out[0]).get(), page.get());
        ASSERT_EQ(page->getNumChildren(), 1u);
        SmartPtr<Dom::Canvas> canvas = canvasOf(page->getChild(0));
        ASSERT_TRUE(canvas);
        expectTransform(canvas->getRenderTransform(), {-1, 0, 0, 1, c.offset, 0}, "mirror");
        std::string names;
        for (int i = 1; i <= c.children; ++i)
            names += (i > 1 ? " c" : "c") + std::to_string(i);
        EXPECT_EQ(childNames(canvas), names);
        // The cache passed on files the page's nodes and the job and document nodes it came with.
        EXPECT_EQ(out[0]->getElementList(13).size(), size_t(c.children));
        EXPECT_EQ(out[0]->getElementList(3).size(), 1u);
        EXPECT_EQ(canvas->getPageElementCache(), out[0].get());
    }
}

TEST(PageMirrorTest, TheSettingIsMaskedOnTheJobTheDocumentAndEveryPage) {
    Mirror mirror({{"MirrorImage", "MirrorImage"}});
    SmartPtr<Dom::DocumentNode> document = mirror.controller->getDocument();
    document->setProperty("MirrorImage", PropertyValue("MirrorImage"), false);
    SmartPtr<Dom::FixedPage> page = testPage(W, H, {{"MirrorImage", "MirrorImage"}}, 1);
    mirror.run(page);
    for (const auto& [name, node] :
         {std::pair<const char*, SmartPtr<Dom::ScopeNode>>{"job", mirror.filter->getJob().get()},
          {"document", document.get()},
          {"page", page.get()}}) {
        EXPECT_TRUE(holdsEntry(node, "MirrorImage")) << name;
        EXPECT_FALSE(node->hasProperty("MirrorImage", false)) << name;
    }
    // The controller's job keeps it: the mask is the filter's own.
    EXPECT_EQ(text(SmartPtr<Dom::ScopeNode>(mirror.controller->getJob().get()), "MirrorImage"),
              "MirrorImage");
}

TEST(PageMirrorTest, AnyOtherValueLeavesTheFilterOffAndTheJobItsValue) {
    for (const char* value : {"None", "MirrorImageHeight", "mirrorimage"}) {
        SCOPED_TRACE(value);
        Mirror mirror({{"MirrorImage", value}});
        SmartPtr<Dom::FixedPage> page = testPage(W, H, {}, 2);
        const Caches out = mirror.run(page);
        EXPECT_FALSE(mirror.filter->enabled());
        EXPECT_EQ(childNames(page), "c1 c2");
        EXPECT_EQ(text(SmartPtr<Dom::ScopeNode>(mirror.filter->getJob().get()), "MirrorImage"), value);
        EXPECT_FALSE(holdsEntry(SmartPtr<Dom::ScopeNode>(mirror.filter->getJob().get()), "MirrorImage"));
    }
}

TEST(PageMirrorTest, TheCachePassedOnHoldsTheJobAndDocumentNodesItCameWith) {
    Mirror mirror({{"MirrorImage", "MirrorImage"}});
    SmartPtr<Dom::FixedPage> page = testPage(W, H, {}, 1);
    page->setScopeParent(SmartPtr<Dom::ScopeNode>(mirror.controller->getDocument().get()));
    SmartPtr<PageElementCache> cache(new PageElementCache(page));
    SmartPtr<Dom::INode> job(mirror.controller->getJob().get()),
        document(mirror.controller->getDocument().get());
    cache->addPageElement(job);
    cache->addPageElement(document);
    mirror.filter->processPage(cache);
    ASSERT_EQ(mirror.filter->getOutputBuffer().size(), 1u);
    SmartPtr<PageElementCache> out = mirror.filter->getOutputBuffer().front();
    EXPECT_NE(out.get(), cache.get());
    EXPECT_EQ(out->getJob().get(), job.get()) << "not the filter's own job node";
    EXPECT_EQ(out->getDocument().get(), document.get());
}

} // namespace
