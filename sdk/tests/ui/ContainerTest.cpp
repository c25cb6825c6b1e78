#include "sdk/tests/support/TestWidgets.h"
#include "ui/components/base/Container.h"

#include <gtest/gtest.h>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::PeerCall;
using QvTesting::TestBox;
using QvTesting::TestLayout;
using QvTesting::TestLeaf;

namespace {

class Containers : public QvTesting::WidgetTest {
protected:
    // A box with a layout that notes its calls.
    SmartPtr<TestBox> box(const std::string& id) {
        SmartPtr<TestBox> b = WidgetTest::box(id);
        b->setLayout(new TestLayout(factory->sharedLog(), id));
        return b;
    }
    static std::string idsOf(const Container& c) {
        std::string out;
        for (const SmartPtr<Visible>& child : c.getChildren())
            out += narrow(child->getId());
        return out;
    }
    // The layouts' calls and the peers' setSize and forceWindowRedraw calls, in order.
    Lines layoutWork() {
        return factory->log().texts([](const PeerCall& c) {
            return c.kind == "Layout" ? c.op == "doLayout" : c.op == "setSize" || c.op == "forceWindowRedraw";
        });
    }
};

TEST_F(Containers, ChildrenAreAddedInsertedBeforeTheirReferenceAndRemoved) {
    SmartPtr<TestBox> c = box("c");
    SmartPtr<TestLeaf> a = leaf("a"), b = leaf("b"), d = leaf("d");
    c->addChild(a);
    c->addChild(b);
    c->insertChildAfter(d, b); // takes b's place: before it
    EXPECT_EQ(idsOf(*c), "adb");
    c->insertChildAfter(leaf("e"), leaf("stranger"));
    c->insertChildAfter(leaf("f"), nullptr);
    EXPECT_EQ(idsOf(*c), "adbef");
    EXPECT_EQ(c->getNumChildren(), 5);
    EXPECT_EQ(d->getParent().get(), c.get());

    c->removeChild(leaf("stranger"));
    c->removeChild(nullptr);
    EXPECT_EQ(idsOf(*c), "adbef");
    c->removeChild(d);
    EXPECT_EQ(idsOf(*c), "abef");
    EXPECT_FALSE(d->getParent()) << "a removed child has no parent";
}

TEST_F(Containers, ARemovedChildKeepsItsPeerAndOutlivesItsContainer) {
    SmartPtr<TestLeaf> kept = leaf("kept"), orphan = leaf("orphan");
    {
        SmartPtr<TestBox> c = box("c");
        c->addChild(kept);
        c->addChild(orphan);
        c->doRealise();
        c->removeChild(kept);
    }
    EXPECT_TRUE(kept->isRealised());
    EXPECT_FALSE(kept->getParent());
    EXPECT_FALSE(orphan->getParent()) << "the destroyed container let go of its children";
    kept->invalidate();
    orphan->invalidate();
    kept->revalidate();
    EXPECT_TRUE(kept->isValid()) << "laid out from itself";
}

TEST_F(Containers, InvalidationClimbsToTheNearestLayoutRootAndLayoutStartsThere) {
    SmartPtr<TestBox> root = box("root"), dialog = box("dialog"), inner = box("inner");
    SmartPtr<TestLeaf> w = leaf("w");
    dialog->setLayoutRoot(true);
    root->addChild(dialog);
    dialog->addChild(inner);
    inner->addChild(w);
    root->doRealise();
    root->resizeWindow();
    ASSERT_TRUE(root->isValid() && dialog->isValid() && inner->isValid() && w->isValid());

    w->invalidate();
    EXPECT_FALSE(w->isValid());
    EXPECT_FALSE(inner->isValid());
    EXPECT_FALSE(dialog->isValid());
    EXPECT_TRUE(root->isValid()) << "the layout root stops the climb";

    factory->log().clear();
    w->revalidate();
    EXPECT_EQ(layoutWork(), (Lines{"layout:dialog Layout doLayout", "inner Box setSize 0x0",
                                   "layout:inner Layout doLayout", "w Leaf setSize 0x0", "w Leaf setSize 0x0",
                                   "inner Box setSize 0x0", "dialog Box setSize 0x0"}));
    EXPECT_TRUE(dialog->isValid() && inner->isValid() && w->isValid());
    // A valid container does not lay out again, but its children are still asked.
    factory->log().clear();
    dialog->doLayout();
    EXPECT_TRUE(layoutWork().empty());
}

TEST_F(Containers, ResizeWindowLaysTheTreeOutAtThePreferredSizeAndRedraws) {
    SmartPtr<TestBox> root(new TestBox(toolkit, "root"));
    root->setLayout(new TestLayout(factory->sharedLog(), "root", {50, 20}, {200, 100}, {40, 10}));
    root->setMargins(Margins(1, 1, 1, 1));
    SmartPtr<TestLeaf> a = leaf("a"), b = leaf("b");
    root->addChild(a);
    root->addChild(b);
    root->doRealise();
    factory->log().clear();
    root->resizeWindow();
    EXPECT_EQ(root->getActualSize(), Dimension(202, 102));
    EXPECT_EQ(layoutWork(),
              (Lines{"root Box setSize 200x100", "layout:root Layout doLayout", "a Leaf setSize 40x10",
                     "b Leaf setSize 40x10", "a Leaf setSize 40x10", "b Leaf setSize 40x10",
                     "root Box setSize 200x100", "root Box forceWindowRedraw"}));
    EXPECT_EQ(b->getPosition(), Position(0, 10));
    const Lines bCalls = factory->log().of("b");
    EXPECT_NE(std::find(bCalls.begin(), bCalls.end(), "setPosition 0,10"), bCalls.end());
}

TEST_F(Containers, ANewLayoutOfARealisedContainerIsAppliedAtOnce) {
    SmartPtr<TestBox> c = box("c");
    SmartPtr<TestLeaf> a = leaf("a");
    c->addChild(a);
    c->setLayout(new TestLayout(factory->sharedLog(), "unrealised"));
    EXPECT_TRUE(layoutWork().empty());
    c->doRealise();
    c->setLayout(new TestLayout(factory->sharedLog(), "second", {}, {}, {7, 7}));
    EXPECT_EQ(a->getActualSize(), Dimension(7, 7));
    EXPECT_EQ(layoutWork().front(), "layout:second Layout doLayout");
}

} // namespace
