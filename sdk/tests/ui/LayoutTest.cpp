#include "sdk/tests/support/TestWidgets.h"
#include "ui/components/containers/Panel.h"
#include "ui/components/layout/BoxLayout.h"
#include "ui/components/layout/Grid.h"
#include "ui/components/layout/StackLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::TestLeaf;

namespace {

class Layouts : public QvTesting::WidgetTest {
protected:
    // A realised leaf whose peer answers these sizes.
    SmartPtr<TestLeaf> sized(const std::string& id, Dimension min, Dimension pref, float flex = 0) {
        SmartPtr<TestLeaf> l = leaf(id);
        log().setSizes(id, min, pref);
        l->setFlex(flex);
        return l;
    }
    SmartPtr<Panel> panel(const std::string& id, SmartPtr<Layout> layout,
                          std::vector<SmartPtr<Visible>> children = {}) {
        SmartPtr<Panel> p(new Panel(toolkit));
        p->setId(widen(id));
        p->setLayout(layout);
        for (auto& child : children)
            p->addChild(child);
        return p;
    }
    // Lays a root out at a window size, as a resize of the window would.
    static void layOut(SmartPtr<Visible> root, Dimension size) {
        root->invalidateTree();
        root->setActualSize(size);
        root->doLayout();
    }
    // "id x,y wxh" of each child.
    static std::string placed(const Container& c) {
        std::string out;
        for (const SmartPtr<Visible>& child : c.getChildren()) {
            if (!out.empty())
                out += "; ";
            out += narrow(child->getId()) + " " + std::to_string(child->getPosition().x) + "," +
                   std::to_string(child->getPosition().y) + " " +
                   std::to_string(child->getActualSize().width) + "x" +
                   std::to_string(child->getActualSize().height);
        }
        return out;
    }
    std::string sizeText(const Dimension& d) {
        return std::to_string(d.width) + "x" + std::to_string(d.height);
    }
};

// The cases the layouts are known by, each a small tree and what it shows.
TEST_F(Layouts, KnownCases) {
    struct Case {
        std::string name;
        std::function<std::string()> run;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"hidden children count for the gaps",
         [&] {
             SmartPtr<Visible> hidden = sized("c", {30, 5}, {30, 5});
             hidden->hide();
             SmartPtr<Panel> p = panel("p", new HBox(5),
                                       {sized("a", {10, 5}, {10, 5}), sized("b", {20, 5}, {20, 5}), hidden});
             QvTesting::realise(*p);
             return sizeText(p->getMinimumSize());
         },
         "40x5"},
        {"flex 1 and 3 over 200",
         [&] {
             SmartPtr<Panel> p =
                 panel("p", new HBox(0), {sized("a", {50, 5}, {50, 5}, 1), sized("b", {50, 5}, {50, 5}, 3)});
             QvTesting::realise(*p);
             layOut(p, {200, 5});
             return placed(*p);
         },
         "a 0,0 75x5; b 75,0 125x5"},
        {"packed at the end, then grown to the preferred width",
         [&] {
             SmartPtr<Panel> p =
                 panel("p", new HBox(0), {sized("a", {30, 5}, {40, 5}), sized("b", {20, 5}, {20, 5})});
             p->setPacking(Packing::End);
             QvTesting::realise(*p);
             layOut(p, {200, 5});
             return placed(*p);
         },
         "a 150,0 40x5; b 190,0 20x5"},
        {"the cached minimum height follows the last layout until invalidated",
         [&] {
             SmartPtr<Panel> p = panel("p", new HBox(0), {sized("a", {10, 8}, {10, 8})});
             QvTesting::realise(*p);
             layOut(p, {50, 30});
             std::string out = sizeText(p->getLayout()->getMinimumSize(p.get()));
             p->getLayout()->invalidate();
             return out + " " + sizeText(p->getLayout()->getMinimumSize(p.get()));
         },
         "10x30 10x8"},
        {"two columns of five children make three rows",
         [&] {
             std::vector<SmartPtr<Visible>> children;
             for (std::string id : {"a", "b", "c", "d", "e"})
                 children.push_back(sized(id, {10, 10}, {10, 10}));
             SmartPtr<Panel> p = panel("p", new Grid(2, 1, 1), children);
             QvTesting::realise(*p);
             layOut(p, {21, 32});
             return placed(*p);
         },
         "a 0,0 10x10; b 11,0 10x10; c 0,11 10x10; d 11,11 10x10; e 0,22 10x10"},
        {"a grid of hidden children",
         [&] {
             SmartPtr<Visible> a = sized("a", {10, 10}, {10, 10}), b = sized("b", {10, 10}, {10, 10});
             SmartPtr<Panel> p = panel("p", new Grid(3, 4, 6), {a, b});
             a->hide();
             b->hide();
             QvTesting::realise(*p);
             return sizeText(p->getMinimumSize());
         },
         "8x0"},
        {"a centred stack centres each child by its minimum size",
         [&] {
             SmartPtr<Panel> p = panel("p", new StackLayout(),
                                       {sized("a", {10, 10}, {30, 30}), sized("b", {20, 4}, {20, 4})});
             p->setAlignment(Alignment::Center);
             p->setPadding(Margins(2, 3, 0, 0));
             QvTesting::realise(*p);
             layOut(p, {40, 20});
             return placed(*p);
         },
         "a 17,8 10x10; b 12,11 20x4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.expected);
    }
}

TEST_F(Layouts, FlexResiduesShareTheExtraSpaceToThePixel) {
    SmartPtr<Panel> p = panel("p", new HBox(0),
                              {sized("a", {10, 5}, {10, 5}, 0.1f), sized("b", {10, 5}, {10, 5}, 0.2f),
                               sized("c", {10, 5}, {10, 5}, 0.7f)});
    QvTesting::realise(*p);
    layOut(p, {1030, 5});
    EXPECT_EQ(placed(*p), "a 0,0 110x5; b 110,0 210x5; c 320,0 710x5");
    // In a column the same.
    SmartPtr<Panel> q = panel("q", new VBox(0),
                              {sized("x", {5, 0}, {5, 0}, 0.7f), sized("y", {5, 0}, {5, 0}, 0.2f),
                               sized("z", {5, 0}, {5, 0}, 0.1f)});
    QvTesting::realise(*q);
    layOut(q, {5, 1000});
    EXPECT_EQ(placed(*q), "x 0,0 5x700; y 0,700 5x200; z 0,900 5x100");
}

TEST_F(Layouts, AGridFollowsItsCurrentChildren) {
    SmartPtr<TestLeaf> wide = leaf("wide");
    wide->setMinimumSize(50, 10);
    wide->setPreferredSize(50, 10);
    SmartPtr<TestLeaf> other = leaf("other");
    other->setMinimumSize(10, 10);
    other->setPreferredSize(10, 10);
    SmartPtr<Panel> p = panel("p", new Grid(0, 2, 0), {wide, other});
    EXPECT_EQ(static_cast<Grid&>(*p->getLayout()).getCol(), 1u) << "at least one column";
    EXPECT_EQ(sizeText(p->getMinimumSize()), "50x20");
    wide->setMinimumSize(20, 4);
    wide->setPreferredSize(20, 4);
    p->invalidate();
    EXPECT_EQ(sizeText(p->getMinimumSize()), "20x14") << "the column narrows and the first row shrinks";
}

// A settings-like tree, laid out at three window sizes and one below its minimum. Every position
// is in the parent's client area (after its padding, before any margins of the child).
TEST_F(Layouts, ANestedTreeMatchesItsHandComputedGolden) {
    SmartPtr<Panel> row1 =
        panel("row1", new HBox(2), {sized("a", {20, 10}, {30, 10}), sized("b", {10, 20}, {10, 20})});
    row1->setPacking(Packing::End);
    row1->setAlignment(Alignment::Center);
    row1->setMargins(Margins(1, 1, 1, 1));
    SmartPtr<Panel> row2 =
        panel("row2", new HBox(0), {sized("c", {10, 10}, {10, 10}, 1), sized("d", {10, 10}, {20, 10}, 3)});
    row2->setFlex(1);
    SmartPtr<Panel> grid =
        panel("grid", new Grid(2, 3, 1),
              {sized("e", {10, 5}, {10, 5}), sized("f", {20, 5}, {20, 5}), sized("g", {15, 8}, {15, 8})});
    grid->setPacking(Packing::Center);
    SmartPtr<Panel> root = panel("root", new VBox(4), {row1, row2, grid});
    root->setPadding(Margins(5, 5, 5, 5));
    QvTesting::realise(*root);
    EXPECT_EQ(sizeText(root->getMinimumSize()), "48x64");
    EXPECT_EQ(sizeText(root->getPreferredSize()), "54x64");

    struct Golden {
        Dimension window;
        std::string root, row1, row2, grid;
    };
    const Golden goldens[] = {
        {{54, 64},
         "row1 5,5 44x22; row2 5,31 44x10; grid 5,45 44x14",
         "a 10,5 30x10; b 42,0 10x20",
         "c 0,0 16x10; d 16,0 28x10",
         "e 3,0 15x5; f 21,0 20x5; g 3,6 15x8"},
        {{100, 80},
         "row1 5,5 90x22; row2 5,31 90x26; grid 5,61 90x14",
         "a 56,5 30x10; b 88,0 10x20",
         "c 0,0 27x26; d 27,0 63x26",
         "e 26,0 15x5; f 44,0 20x5; g 26,6 15x8"},
        {{60, 100},
         "row1 5,5 50x22; row2 5,31 50x46; grid 5,81 50x14",
         "a 16,5 30x10; b 48,0 10x20",
         "c 0,0 17x46; d 17,0 33x46",
         "e 6,0 15x5; f 24,0 20x5; g 6,6 15x8"},
        {{30, 40},
         "row1 5,5 38x22; row2 5,31 38x10; grid 5,45 38x14",
         "a 4,5 20x10; b 26,0 10x20",
         "c 0,0 14x10; d 14,0 24x10",
         "e 0,0 15x5; f 18,0 20x5; g 0,6 15x8"},
    };
    for (const Golden& g : goldens) {
        SCOPED_TRACE(sizeText(g.window));
        layOut(root, g.window);
        EXPECT_EQ(placed(*root), g.root);
        EXPECT_EQ(placed(*row1), g.row1);
        EXPECT_EQ(placed(*row2), g.row2);
        EXPECT_EQ(placed(*grid), g.grid);
    }
    // The peers get the same, inside each widget's margins.
    layOut(root, {54, 64});
    const Lines row1Calls = log().of("row1");
    EXPECT_EQ(std::vector<std::string>(row1Calls.end() - 3, row1Calls.end()),
              (Lines{"setSize 42x20", "setPosition 6,6", "setSize 42x20"}));
}

} // namespace
