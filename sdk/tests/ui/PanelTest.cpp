/*
 * Checks how panels, group boxes and scroll panels create their peers, measure themselves and pass
 * captions and sizes on. Peer sizes are numbers filed in the log under a widget's id, and the
 * expected results combine them with the children's sizes and the margins. The measuring tests
 * realise the widget before they ask for its sizes.
 */
#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "sdk/tests/support/TestWidgets.h"
#include "ui/components/containers/GroupBox.h"
#include "ui/components/containers/Panel.h"
#include "ui/components/containers/ScrollPanel.h"

#include <gtest/gtest.h>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::TestLeaf;

namespace {

class Panels : public QvTesting::WidgetTest {
protected:
    // The id ties the leaf to the sizes filed in the log, so both calls must use the same one.
    SmartPtr<TestLeaf> sized(const std::string& id, Dimension min, Dimension pref) {
        SmartPtr<TestLeaf> l = leaf(id);
        log().setSizes(id, min, pref);
        return l;
    }
    // The widget gets no parent, which makes it a root when realised; the id names it in the log.
    template <class W> SmartPtr<W> make(const std::string& id) {
        SmartPtr<W> w(new W(toolkit));
        w->setId(widen(id));
        return w;
    }
};

TEST_F(Panels, RootPanelsOfEveryKindRealiseWithoutAParentPeer) {
    SmartPtr<Panel> panel = make<Panel>("panel");
    SmartPtr<GroupBox> group = make<GroupBox>("group");
    SmartPtr<ScrollPanelV2> scroll = make<ScrollPanelV2>("scroll");
    panel->addChild(leaf("inPanel"));
    // The casts give the three pointers one type, which a braced list in a range-for needs.
    for (Visible* w : {static_cast<Visible*>(panel.get()), static_cast<Visible*>(group.get()),
                       static_cast<Visible*>(scroll.get())})
        QvTesting::realise(*w);
    EXPECT_EQ(log().texts([](const QvTesting::PeerCall& c) { return c.op == "create"; }),
              (Lines{"panel Panel create parent=none", "inPanel Leaf create parent=panel",
                     "group GroupBox create parent=none", "scroll ScrollPanel create parent=none"}));
    EXPECT_FALSE(scroll->getBorderSetting());
    EXPECT_EQ(scroll->getOrientation(), Orientation::Vertical);
}

TEST_F(Panels, AGroupBoxIsAsLargeAsItsChildrenAndItsCaption) {
    SmartPtr<GroupBox> group = make<GroupBox>("group");
    group->addChild(sized("a", {30, 10}, {40, 12}));
    group->addChild(sized("b", {20, 10}, {20, 10}));
    QvTesting::realise(*group);
    // The caption needs more width than the children, the children more height.
    log().setSizes("group", {80, 15}, {90, 15});
    // Width is the larger of caption and widest child, 80 against 30; height is the larger of
    // caption and stacked children, 15 against 10 + 10. The preferred size follows the same rule:
    // 90 against 40, and 15 against 12 + 10.
    EXPECT_EQ(group->getMinimumSize(), Dimension(80, 20));
    EXPECT_EQ(group->getPreferredSize(), Dimension(90, 22));
    group->setMargins(Margins(2, 2, 2, 2));
    group->invalidate();
    // Margins of 2 on each side add 4 to both 80 and 20.
    EXPECT_EQ(group->getMinimumSize(), Dimension(84, 24));
}

TEST_F(Panels, TheCaptionIsStoredAsGivenAndShownLocalised) {
    SmartPtr<BackingStore> dtd(new BackingStore());
    const std::string entities = "<!ENTITY paper \"Paper\">\n";
    dtd->write(entities.data(), entities.size());
    // Rewinds after the write so that load reads the entity from its first byte.
    dtd->seekStart(0);
    toolkit->getLocalise().load(dtd);
    SmartPtr<GroupBox> group = make<GroupBox>("group");
    group->setAttribute(L"caption", L"$paper; size");
    EXPECT_EQ(group->getLabel(), L"$paper; size");
    QvTesting::realise(*group);
    EXPECT_EQ(log().of("group")[1], "setLabel Paper size") << "pushed at realise";
    group->setLabel(L"$missing;");
    EXPECT_EQ(group->getAttribute(L"caption"), L"$missing;");
    // An entity without a translation is shown as written.
    EXPECT_EQ(log().of("group").back(), "setLabel $missing;");
    EXPECT_EQ(group->getAttribute(L"hidden"), L"false");
    // The attribute is called caption although the methods say label; label itself is refused as
    // an unknown name.
    EXPECT_THROW(group->setAttribute(L"label", L"x"), KeyError);
}

TEST_F(Panels, AScrollPanelShowsItsContentAtFullHeightBesideTheScrollBar) {
    SmartPtr<ScrollPanel> scroll = make<ScrollPanel>("scroll");
    SmartPtr<TestLeaf> content = sized("content", {100, 400}, {100, 400});
    scroll->addChild(content);
    QvTesting::realise(*scroll);
    log().setSizes("scroll", {20, 60}, {20, 60});
    // The content's 100 plus 20 for the scroll bar make the width. The minimum height is the
    // panel's own 60, since the content can scroll, while the preferred height is the content's
    // full 400.
    EXPECT_EQ(scroll->getMinimumSize(), Dimension(120, 60));
    EXPECT_EQ(scroll->getPreferredSize(), Dimension(120, 400));
    scroll->setActualSize(Dimension(200, 150));
    // The content gets 200 - 20 = 180 across and its own 400 down, not the visible 150, so
    // doLayout does not squeeze it.
    EXPECT_EQ(scroll->getAvailableSize(), Dimension(180, 400));
    scroll->doLayout();
    EXPECT_EQ(content->getActualSize(), Dimension(180, 400));
    // Narrower than the scroll bar's room: nothing wraps.
    scroll->setActualSize(Dimension(12, 150));
    EXPECT_EQ(scroll->getAvailableSize(), Dimension(0, 400));
}

TEST_F(Panels, ThePanelSizeReachesARealisedPeer) {
    SmartPtr<ScrollPanel> scroll = make<ScrollPanel>("scroll");
    // No peer exists yet, so the widget itself has to keep the size.
    scroll->setPanelSize(50, 60);
    EXPECT_EQ(scroll->getPanelSize(), Dimension(50, 60));
    QvTesting::realise(*scroll);
    log().clear();
    scroll->setPanelSize(Dimension(70, 80));
    // A negative width is raised to 0 before it reaches the peer.
    scroll->setPanelSize(-5, 10);
    EXPECT_EQ(log().of("scroll"), (Lines{"setSize 70x80", "setSize 0x10"}));
}

} // namespace
