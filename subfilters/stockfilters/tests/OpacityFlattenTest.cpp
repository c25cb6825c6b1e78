// Opacity flattening through the library, and its element lists on its own: what is fully
// transparent leaves the page with all it holds, and free-standing brushes fold their opacity
// into their colours.
#include "OneSubfilter.h"
#include "PageParts.h"
#include "colour/SubfilterOpacityFlatten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Qvist;
using namespace StockTesting;
using Dom::Attribute;
using Dom::INode;
using StockTesting::OneSubfilter;

// A brush that reports no parent: a page element's personality.
SmartPtr<INode> free(SmartPtr<INode> brush) {
    brush->setPersonality(Dom::PERSONALITY_PAGE_ELEMENTS);
    return brush;
}

SmartPtr<INode> canvas(const char* name, Attrs attrs, std::initializer_list<SmartPtr<INode>> children) {
    SmartPtr<INode> c = element("Canvas", attrs, children);
    c->setAttr("Name", name);
    return c;
}

SmartPtr<INode> fill(SmartPtr<INode> brush) {
    return property("Path", "Fill", std::move(brush));
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A page of rows, each an element as it comes in and as it should leave (null: gone).
using Add = std::function<void(SmartPtr<INode>, SmartPtr<INode>)>;
using Rows = std::function<void(const Add& add)>;

// A row that leaves as it came.
void same(const Add& add, const std::function<SmartPtr<INode>()>& make) {
    add(make(), make());
}

SmartPtr<Dom::FixedPage> pageOfRows(const Rows& rows, bool out) {
    SmartPtr<Dom::FixedPage> p = page({});
    rows([&](SmartPtr<INode> in, SmartPtr<INode> expected) {
        if (SmartPtr<INode> n = out ? expected : in)
            p->addChild(n);
    });
    return p;
}

TEST(OpacityFlattenTest, TransparentElementsLeaveThePageWithAllTheyHoldInAJob) {
    const Rows rows = [](const Add& add) {
        add(canvas("gone", {{"Opacity", "0"}},
                   {glyphs("inside", {}, {glyphFill(solid("#FFFF0000", {{"Opacity", "0.5"}}))}),
                    path("inside", {}, {fill(gradient("#FF000000", "#FFFFFFFF"))}),
                    canvas("nested", {}, {path("deeper", {{"Fill", "#FF0000FF"}})})}),
            nullptr);
        same(add, [] { return path("faint", {{"Opacity", "0.0001"}, {"Fill", "#FF000000"}}); });
        add(glyphs("transparent run", {{"Opacity", "0.0"}, {"Fill", "#FF000000"}}), nullptr);
        same(add, [] { return path("NaN", {{"Opacity", Attribute(kNaN)}}); });
        // A mask of opacity 0 hides what it masks; a brush of opacity 0 leaves its element empty.
        add(path("masked", {}, {property("Path", "OpacityMask", solid("#FF000000", {{"Opacity", "0"}}))}),
            nullptr);
        add(path("invisible fill", {}, {fill(solid("#FFFF0000", {{"Opacity", "0"}}))}),
            path("invisible fill", {}, {element("Path.Fill")}));
        // Brushes with a parent keep colour and opacity.
        same(add, [] {
            return path("brush with parent", {}, {fill(solid("#FFFF0000", {{"Opacity", "0.5"}}))});
        });
        same(add, [] {
            return path("mask with parent", {},
                        {property("Path", "OpacityMask", solid("#FF000000", {{"Opacity", "0.5"}}))});
        });
        // A text that is no number leaves the element as it is.
        same(add, [] {
            return path("unreadable", {{"Opacity", "half"}}, {fill(solid("#FFFF0000", {{"Opacity", "x"}}))});
        });
    };
    EXPECT_EQ(jobPages({}, [&] { return pageOfRows(rows, false); }),
              std::vector<std::string>{text(pageOfRows(rows, true))});
}

// Brushes that report no parent, on the filter's own (the writers walk pages by their parent
// links, which such brushes do not report).
TEST(OpacityFlattenTest, FreeBrushesFoldTheirOpacityIntoTheirColoursAsAFactorOfZeroToOne) {
    const Rows rows = [](const Add& add) {
        add(path("free half", {}, {fill(free(solid("#FFFF0000", {{"Opacity", "0.5"}})))}),
            path("free half", {}, {fill(free(solidOf(colour(255, 0, 0, 127))))}));
        add(path("free quarter", {}, {fill(free(solid("#C8FF0000", {{"Opacity", "0.25"}})))}),
            path("free quarter", {}, {fill(free(solidOf(colour(255, 0, 0, 50))))}));
        add(path("free NaN", {}, {fill(free(solid("#C8FF0000", {{"Opacity", Attribute(kNaN)}})))}),
            path("free NaN", {}, {fill(free(solidOf(colour(255, 0, 0, 200))))}));
        add(path("free 7", {}, {fill(free(solid("#C8FF0000", {{"Opacity", "7"}})))}),
            path("free 7", {}, {fill(free(solidOf(colour(255, 0, 0, 200))))}));
        add(path("free -1", {}, {fill(free(solid("#C8FF0000", {{"Opacity", "-1"}})))}),
            path("free -1", {}, {fill(free(solidOf(colour(255, 0, 0, 0))))}));
        add(path("free gradient", {}, {fill(free(element("LinearGradientBrush", {{"Opacity", "0.5"}})))}),
            path("free gradient", {}, {fill(free(element("LinearGradientBrush")))}));
        add(path("free image 1", {}, {fill(free(element("ImageBrush", {{"Opacity", "1"}})))}),
            path("free image 1", {}, {fill(free(element("ImageBrush")))}));
        // Written back, as a float.
        add(path("free image 0.4", {}, {fill(free(element("ImageBrush", {{"Opacity", "0.4"}})))}),
            path("free image 0.4", {},
                 {fill(free(element("ImageBrush", {{"Opacity", Attribute(double(0.4f))}})))}));
        same(add, [] {
            return path("free visual 2", {}, {fill(free(element("VisualBrush", {{"Opacity", "2"}})))});
        });
    };
    OneSubfilter<SubfilterOpacityFlatten> one(QvTesting::LayoutSettings{});
    one.filter->startJob();
    SmartPtr<Dom::FixedPage> in = pageOfRows(rows, false);
    ASSERT_EQ(one.run(in).size(), 1u);
    EXPECT_EQ(text(in), text(pageOfRows(rows, true)));
}

// The names of a list's nodes, "?" for one without a name, and the colour of solid brushes.
std::string listed(PageElementCache& page, unsigned type) {
    std::string out;
    for (const SmartPtr<INode>& node : page.getElementList(type)) {
        out += out.empty() ? "" : " ";
        if (node->containsAttr("Name"))
            out += node->getAttr("Name").toString();
        else if (node->containsAttr("Color"))
            out += node->getAttr("Color").toString();
        else
            out += "?";
    }
    return out;
}

TEST(OpacityFlattenTest, WhatLeavesThePageLeavesEveryElementListAndTheSolidBrushesLeftAreTheUnprunedOnes) {
    OneSubfilter<SubfilterOpacityFlatten> one(QvTesting::LayoutSettings{});
    one.filter->startJob();
    const StockTesting::Caches emitted = one.run(page({
        canvas("gone", {{"Opacity", "0"}},
               {glyphs("inside", {}, {glyphFill(solid("#FF010101"))}),
                path("inside", {}, {fill(solid("#FF020202"))}),
                canvas("nested", {{"Opacity", "0"}}, {path("deeper", {}, {fill(solid("#FF030303"))})})}),
        canvas("kept", {}, {path("kept", {}, {fill(solid("#FF040404"))})}),
        path("masked", {},
             {fill(solid("#FF050505")),
              property("Path", "OpacityMask", solid("#FF060606", {{"Opacity", "0"}}))}),
        glyphs("kept", {},
               {glyphFill(solid("#FF070707")), property("Glyphs", "OpacityMask", solid("#FF080808"))}),
        path("pruned fill", {}, {fill(solid("#FF090909", {{"Opacity", "0"}}))}),
    }));
    ASSERT_EQ(emitted.size(), 1u);
    PageElementCache* out = emitted[0].get();
    EXPECT_EQ(listed(*out, 3), "kept");
    EXPECT_EQ(listed(*out, 5), "kept");
    EXPECT_EQ(listed(*out, 13), "kept pruned fill");
    EXPECT_EQ(listed(*out, 10), "#FF040404 #FF070707 #FF080808");
}

// Gathered and then pruned: each prune is one, however many there are, and a transparent node
// that cannot be detached does not hold the walk.
TEST(OpacityFlattenTest, ManyTransparentNodesAndOneWithoutAParentAreAllWalkedOnce) {
    OneSubfilter<SubfilterOpacityFlatten> one(QvTesting::LayoutSettings{});
    one.filter->startJob();
    SmartPtr<Dom::FixedPage> p = page({});
    for (int i = 0; i < 500; ++i)
        p->addChild(path(i % 2 ? "transparent" : "kept", {{"Opacity", i % 2 ? "0" : "1"}}));
    SmartPtr<PageElementCache> cache(new PageElementCache(SmartPtr<INode>(p)));
    SmartPtr<INode> stray = path("stray", {{"Opacity", "0"}});
    cache->addPageElement(stray);
    p->setScopeParent(SmartPtr<Dom::ScopeNode>(one.controller->getDocument().get()));
    one.filter->processPage(cache);
    EXPECT_EQ(p->getNumChildren(), 250u);
    EXPECT_EQ(cache->getElementList(13).size(), 251u); // the kept ones and the stray
    EXPECT_EQ(cache->getElementList(13).back(), stray);
}

// A gradient that reports no parent scales the alphas of its stops, in its stops element.
TEST(OpacityFlattenTest, AFreeGradientFoldsItsOpacityIntoItsStops) {
    OneSubfilter<SubfilterOpacityFlatten> one(QvTesting::LayoutSettings{});
    one.filter->startJob();
    SmartPtr<Dom::FixedPage> p = page({});
    SmartPtr<PageElementCache> cache(new PageElementCache(SmartPtr<INode>(p)));
    SmartPtr<INode> brush = gradient("#FFFF0000", "#80000000", {{"Opacity", "0.5"}});
    cache->addPageElement(brush); // filed, yet in no tree
    p->setScopeParent(SmartPtr<Dom::ScopeNode>(one.controller->getDocument().get()));
    one.filter->processPage(cache);
    EXPECT_EQ(QvTesting::pageText(brush),
              QvTesting::pageText(element(
                  "LinearGradientBrush", {},
                  {element("LinearGradientBrush.GradientStops", {},
                           {element("GradientStop", {{"Color", colour(255, 0, 0, 127)}, {"Offset", "0"}}),
                            element("GradientStop", {{"Color", colour(0, 0, 0, 64)}, {"Offset", "1"}})})})));
}

} // namespace
