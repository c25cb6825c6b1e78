/*
 * Checks the behaviour that widgets share: realising, visibility, geometry, size rules,
 * attributes, colours and signals. Test leaves and boxes act as models whose peers write each call
 * to one log, and SignalNotes writes received signals to that same log, so a single list shows the
 * order of both. Most tests build a small tree, realise it, clear the log and then compare what
 * one step adds. State set on an unrealised widget stays in the model and is passed to the peer
 * when the widget is realised.
 */
#include "core/Exceptions.h"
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

class Widgets : public QvTesting::WidgetTest {
protected:
    // The calls without the size queries, as "widget kind op args".
    Lines calls() {
        // Size queries change nothing, so they are dropped, and the expected lists hold state
        // changes, layout calls and signals.
        return log().texts(
            [](const PeerCall& c) { return c.op != "getMinimumSize" && c.op != "getPreferredSize"; });
    }
};

// Notes the signals it receives in the peer log, so their order among peer calls shows.
class SignalNotes : public SignalTarget {
public:
    explicit SignalNotes(QvTesting::PeerLog& log) : log_(log) {}
    // Connect after the setup steps whose signals do not matter, since every signal from here on
    // adds a line.
    void listen(Visible& w) {
        w.showing.connect(this, &SignalNotes::onShowing);
        w.shown.connect(this, &SignalNotes::onShown);
        w.hidden.connect(this, &SignalNotes::onHidden);
        w.enabledChanged.connect(this, &SignalNotes::onEnabledChanged);
        w.moved.connect(this, &SignalNotes::onMoved);
        w.resized.connect(this, &SignalNotes::onResized);
    }
    void onShowing(EventArg<Visible> a) { note("showing", a); }
    void onShown(EventArg<Visible> a) { note("shown", a); }
    void onHidden(EventArg<Visible> a) { note("hidden", a); }
    void onEnabledChanged(EventArg<Visible> a) { note("enabledChanged", a); }
    void onMoved(EventArg<Visible> a) { note("moved", a); }
    void onResized(EventArg<Visible> a) { note("resized", a); }

private:
    // The word "signal" takes the place of the widget kind, so an entry reads "w signal shown"
    // beside peer lines such as "w Leaf show".
    void note(const std::string& name, const EventArg<Visible>& a) {
        // Checked on every notification, so each test that listens also verifies that these
        // signals carry no extra data.
        EXPECT_EQ(a.getVarData(), 0u);
        log_.add(PeerCall{narrow(a.getSender().getId()), "signal", name, ""});
    }
    // Held by reference, so the log has to outlive this object.
    QvTesting::PeerLog& log_;
};

TEST_F(Widgets, RealisingATreeGivesEveryPeerItsKindAndParentPeer) {
    SmartPtr<TestBox> root = box("root");
    SmartPtr<TestBox> mid = box("mid");
    root->addChild(mid);
    mid->addChild(leaf("a"));
    mid->addChild(leaf("b"));
    root->addChild(leaf("c"));
    // Realising a leaf realises its parents first.
    static_cast<TestLeaf*>(mid->getChildren()[1].get())->doRealise();
    // Realising "b" climbs to the root, which then realises its whole tree downwards. So "a" comes
    // before "b", and "c" gets a peer although nobody asked for it.
    EXPECT_EQ(log().texts([](const PeerCall& c) { return c.op == "create"; }),
              (Lines{"root Box create parent=none", "mid Box create parent=root", "a Leaf create parent=mid",
                     "b Leaf create parent=mid", "c Leaf create parent=root"}));
    // The link runs both ways: the widget holds its peer, and the peer names the widget it was
    // made for.
    for (const SmartPtr<Visible>& w :
         {SmartPtr<Visible>(root), SmartPtr<Visible>(mid), mid->getChildren()[0]}) {
        SmartPtr<QvTesting::RecordingPeer> peer = w->getPeer();
        ASSERT_TRUE(peer);
        EXPECT_EQ(peer->getComponent().get(), w.get());
    }
    // A child added to a realised container is realised at once.
    mid->addChild(leaf("late"));
    EXPECT_TRUE(mid->getChildren().back()->isRealised());
    // Its first call already names "mid" as parent, so the new child hangs under the existing
    // peer.
    EXPECT_EQ(log().of("late").front(), "create parent=mid");
}

TEST_F(Widgets, StateSetBeforeRealisingReachesThePeerInOrder) {
    SmartPtr<TestBox> root = box("root");
    SmartPtr<TestLeaf> w = leaf("w");
    SmartPtr<TestLeaf> target = leaf("t");
    root->addChild(w);
    root->addChild(target);
    SmartPtr<Font> font(new Font("Arial", 11, false, false));
    w->hide();
    w->disable();
    w->setTabAfter(target.get());
    w->setBackgroundColour(Colour(1, 2, 3, 4), false);
    w->setForegroundColour(Colour(5, 6, 7, 8));
    w->setOpaque(true);
    w->setFont(font);
    // Connected after hide() and disable(), so the "hidden" and "enabledChanged" lines below can
    // come from realising alone.
    SignalNotes notes(log());
    notes.listen(*w);
    EXPECT_TRUE(log().calls().empty()) << "an unrealised model tells no peer";

    // The root's peer is created first, but the root's own state follows after its children. The
    // target "t" is realised in the middle of w's calls because setTabAfter needs its peer.
    // Colours print with alpha in front: Colour(1, 2, 3, 4) reads #04010203.
    w->doRealise();
    // The signals are raised again, and the tab-after target is realised before it is named.
    EXPECT_EQ(calls(),
              (Lines{"root Box create parent=none", "w Leaf create parent=root", "w signal hidden",
                     "w Leaf hide", "w Leaf disable", "w signal enabledChanged", "t Leaf create parent=root",
                     "t Leaf show", "t Leaf enable", "t Leaf setFont \"\" 0", "w Leaf setTabAfter t",
                     "w Leaf setBackgroundColour #04010203", "w Leaf setForegroundColour #08050607",
                     "w Leaf setOpaque true", "w Leaf setFont \"Arial\" 11", "root Box show",
                     "root Box enable", "root Box setFont \"\" 0"}));
}

TEST_F(Widgets, DefaultStateReachesThePeerAsShownEnabledAndWithTheDefaultFont) {
    // The leaf has no font of its own, so the toolkit's default is what its peer receives.
    toolkit->setDefaultFont(new Font("Tahoma", 9, false, false));
    SmartPtr<TestLeaf> w = leaf("w");
    w->doRealise();
    EXPECT_EQ(log().of("w"), (Lines{"create parent=none", "show", "enable", "setFont \"Tahoma\" 9"}));
}

// With no peer for its kind, a widget stays unrealised under a realised parent. Setters, layout
// and click must all work without a peer, and the attributes still read back from the model.
TEST_F(Widgets, AWidgetOfAnUnknownKindStaysAModel) {
    SmartPtr<TestBox> root = box("root");
    SmartPtr<TestLeaf> w = leaf("w", "NoSuchKind");
    root->addChild(w);
    root->doRealise();
    EXPECT_TRUE(root->isRealised());
    EXPECT_FALSE(w->isRealised());
    w->hide();
    w->disable();
    w->setForegroundColour(Colour(1, 1, 1, 1));
    w->setPosition(3, 4);
    w->setActualSize(Dimension(10, 10));
    w->doLayout();
    w->click();
    EXPECT_TRUE(log().of("w").empty());
    EXPECT_EQ(w->getAttribute(L"hidden"), L"true");
    EXPECT_EQ(w->getAttribute(L"enabled"), L"false");
    EXPECT_EQ(w->getPosition(), Position(3, 4));
}

TEST_F(Widgets, AContainerOfAnUnknownKindStillRealisesItsChildren) {
    SmartPtr<TestBox> outer(new TestBox(toolkit, "outer", "NoSuchKind"));
    outer->addChild(leaf("a"));
    outer->doRealise();
    EXPECT_FALSE(outer->isRealised());
    // The box has no peer to offer as parent, so the child's peer is created without one.
    EXPECT_EQ(log().of("a").front(), "create parent=none");
}

TEST_F(Widgets, ShowingRaisesShowingThenInvalidatesThenShowsThePeerThenRaisesShown) {
    SmartPtr<TestBox> root = box("root");
    // The layout writes to the same log under "layout:root", which puts its invalidation in order
    // with the signals and peer calls.
    root->setLayout(new TestLayout(factory->sharedLog(), "root"));
    SmartPtr<TestLeaf> w = leaf("w");
    root->addChild(w);
    root->doRealise();
    SignalNotes notes(log());
    notes.listen(*w);
    log().clear();
    // The widget is visible already; show() runs the whole sequence all the same.
    w->show();
    EXPECT_EQ(calls(),
              (Lines{"w signal showing", "layout:root Layout invalidate", "w Leaf show", "w signal shown"}));
    log().clear();
    // Hiding twice repeats all three steps, so there is no shortcut for an unchanged state. Here
    // the signal comes before the invalidation, and the peer is told last.
    w->setVisible(false);
    w->setVisible(false);
    EXPECT_EQ(calls(), (Lines{"w signal hidden", "layout:root Layout invalidate", "w Leaf hide",
                              "w signal hidden", "layout:root Layout invalidate", "w Leaf hide"}));
}

TEST_F(Widgets, PositionsAndSizesReachThePeerInsideTheMargins) {
    SmartPtr<TestLeaf> w = leaf("w");
    w->doRealise();
    SignalNotes notes(log());
    notes.listen(*w);
    // Left 1, top 2, right 3 and bottom 4. Position 10,20 becomes 11,22, and size 30 x 40 becomes
    // 26 x 34, less 1 + 3 across and 2 + 4 down. A result below zero is held at 0, as for 3 x 5.
    w->setMargins(Margins(1, 2, 3, 4));
    log().clear();
    w->setPosition(10, 20);
    w->setActualSize(Dimension(30, 40));
    w->setActualSize(Dimension(3, 5)); // smaller than the margins
    EXPECT_EQ(calls(), (Lines{"w signal moved", "w Leaf setPosition 11,22", "w signal resized",
                              "w Leaf setSize 26x34", "w signal resized", "w Leaf setSize 0x0"}));
    w->setPadding(Margins(1, 1, 1, 1));
    EXPECT_EQ(log().of("w").back(), "setSize 0x0");
    w->setActualSize(Dimension(30, 40));
    // The padding comes off after the margins: 30 - 4 - 2 = 24 and 40 - 6 - 2 = 32.
    EXPECT_EQ(w->getAvailableSize(), Dimension(24, 32));
    w->setActualSize(Dimension(5, 7));
    // 5 - 4 - 2 and 7 - 6 - 2 are both -1, so both are held at 0.
    EXPECT_EQ(w->getAvailableSize(), Dimension(0, 0));
}

// The widget's minimum and preferred size by its explicit sizes, its peer's sizes, margins, and,
// for a container, its layout and padding.
TEST_F(Widgets, SizeRules) {
    // A zero component in an explicit size means "not set". The peer sizes matter for leaves and
    // the layout sizes for containers; min and pref are the expected answers.
    struct Case {
        std::string name;
        bool container;
        bool realised;
        Dimension explicitMin, explicitPref;
        Dimension peerMin, peerPref;     // a leaf's peer
        Dimension layoutMin, layoutPref; // a container's layout
        Margins margins, padding;
        Dimension min, pref;
    };
    const Margins five(5, 5, 5, 5);
    // In the first row the explicit width 50 is taken without margins, and the height is the
    // peer's 20 + 5 + 5 = 30. The preferred width is 30 + 10 = 40, raised to the minimum 50. In
    // the padded container the width is 100 + 5 + 7 + 1 + 3 = 116 and the height 50 + 6 + 8 + 2 +
    // 4 = 70. A leaf fills in a missing minimum component by measuring, while a container with one
    // explicit component returns both as stored.
    const Case cases[] = {
        {"the 50 x 30 example",
         false,
         true,
         {50, 0},
         {},
         {30, 20},
         {30, 20},
         {},
         {},
         five,
         {},
         {50, 30},
         {50, 30}},
        {"measured, grown by the margins",
         false,
         true,
         {},
         {},
         {30, 20},
         {60, 25},
         {},
         {},
         five,
         {},
         {40, 30},
         {70, 35}},
        {"preferred raised to the minimum",
         false,
         true,
         {},
         {},
         {30, 20},
         {10, 40},
         {},
         {},
         five,
         {},
         {40, 30},
         {40, 50}},
        {"explicit minimum raises the preferred",
         false,
         true,
         {80, 90},
         {},
         {30, 20},
         {10, 10},
         {},
         {},
         {},
         {},
         {80, 90},
         {80, 90}},
        {"one explicit preferred component",
         false,
         true,
         {},
         {100, 0},
         {30, 20},
         {50, 60},
         {},
         {},
         five,
         {},
         {40, 30},
         {100, 70}},
        {"both explicit components kept below the minimum",
         false,
         true,
         {},
         {10, 12},
         {30, 20},
         {50, 60},
         {},
         {},
         five,
         {},
         {40, 30},
         {10, 12}},
        {"unrealised: as stored",
         false,
         false,
         {7, 0},
         {0, 9},
         {30, 20},
         {50, 60},
         {},
         {},
         five,
         {},
         {7, 0},
         {0, 9}},
        {"container: layout grown by padding and margins",
         true,
         true,
         {},
         {},
         {},
         {},
         {100, 50},
         {120, 60},
         Margins(5, 6, 7, 8),
         Margins(1, 2, 3, 4),
         {116, 70},
         {136, 80}},
        {"container: one explicit minimum component keeps both as stored",
         true,
         true,
         {0, 33},
         {},
         {},
         {},
         {100, 50},
         {120, 60},
         five,
         {},
         {0, 33},
         {130, 70}},
        {"container: explicit preferred width, no minimum applied",
         true,
         true,
         {},
         {20, 0},
         {},
         {},
         {100, 50},
         {120, 60},
         five,
         {},
         {110, 60},
         {20, 70}},
        {"container without layout: as stored", true, true, {}, {3, 4}, {}, {}, {}, {}, five, {}, {}, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmartPtr<Visible> w;
        if (c.container) {
            SmartPtr<TestBox> b = box("w");
            // A layout width of zero stands for a container without a layout.
            if (c.layoutMin.width)
                b->setLayout(new TestLayout(factory->sharedLog(), "w", c.layoutMin, c.layoutPref));
            if (c.realised)
                b->doRealise();
            w = b;
        } else {
            SmartPtr<TestLeaf> l = leaf("w");
            if (c.realised)
                l->doRealise();
            w = l;
        }
        // The peer's answers are set after realising, so the expected sizes hold only if the
        // widget asks its peer when it is queried.
        log().setSizes("w", c.peerMin, c.peerPref);
        w->setMinimumSize(c.explicitMin);
        w->setPreferredSize(c.explicitPref);
        w->setMargins(c.margins);
        w->setPadding(c.padding);
        EXPECT_EQ(w->getMinimumSize(), c.min);
        EXPECT_EQ(w->getPreferredSize(), c.pref);
    }
}

// Attributes by key, read and written.
TEST_F(Widgets, Attributes) {
    // One widget goes through all the rows, so each starts from the state the previous one left:
    // the third row hides it and the fourth, visible=1, shows it again.
    SmartPtr<TestLeaf> w = leaf("w");
    struct Case {
        std::wstring key, value;
        std::wstring enabled, disabled, hidden, visible;
    };
    const Case cases[] = {
        {L"disabled", L"true", L"false", L"true", L"false", L"true"},
        {L"enabled", L"True", L"true", L"false", L"false", L"true"},
        {L"hidden", L"true", L"true", L"false", L"true", L"false"},
        {L"visible", L"1", L"true", L"false", L"false", L"true"},
        {L"enabled", L"0", L"false", L"true", L"false", L"true"},
    };
    // Each write is read back through all four keys, since "enabled" and "disabled", like "hidden"
    // and "visible", are two views of one flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.key + L"=" + c.value));
        w->setAttribute(c.key, c.value);
        EXPECT_EQ(w->getAttribute(L"enabled"), c.enabled);
        EXPECT_EQ(w->getAttribute(L"disabled"), c.disabled);
        EXPECT_EQ(w->getAttribute(L"hidden"), c.hidden);
        EXPECT_EQ(w->getAttribute(L"visible"), c.visible);
    }
    EXPECT_EQ(w->getAttribute(L"bgcolour"), L"#00000000");
    w->setAttribute(L"fgcolour", L"#80102030");
    EXPECT_EQ(w->getAttribute(L"fgcolour"), L"#80102030");
    // The text form puts alpha first, while the constructor takes it last: #80102030 is red 0x10,
    // green 0x20, blue 0x30, alpha 0x80.
    EXPECT_EQ(w->getForegroundColour().colour(), Colour(0x10, 0x20, 0x30, 0x80).colour());

    // "Enabled" fails although "enabled" is known, so keys are matched with case.
    for (std::wstring key : {L"colour", L"Enabled", L""}) {
        // A try block is used here because EXPECT_THROW would not let the test look at the name
        // and message.
        try {
            w->setAttribute(key, L"1");
            ADD_FAILURE() << "set " << narrow(key);
        } catch (const KeyError& e) {
            EXPECT_EQ(e.name(), "KeyError");
            EXPECT_EQ(e.msg(), "Unknown Key: " + narrow(key));
        }
        EXPECT_THROW(w->getAttribute(key), KeyError);
        EXPECT_THROW(w->getObjectAttribute(key), KeyError);
    }
    // The key is a known text attribute, but it has no object behind it.
    EXPECT_THROW(w->getObjectAttribute(L"enabled"), KeyError);
}

TEST_F(Widgets, ABackgroundAttributeMakesTheWidgetOpaque) {
    SmartPtr<TestLeaf> w = leaf("w");
    w->doRealise();
    log().clear();
    // Six digits leave alpha at 0, so the colour reads back as #00112233. The peer is told of the
    // opacity before the colour.
    w->setAttribute(L"bgcolour", L"#112233");
    EXPECT_TRUE(w->getOpaque());
    EXPECT_EQ(w->getAttribute(L"bgcolour"), L"#00112233");
    EXPECT_EQ(log().of("w"), (Lines{"setOpaque true", "setBackgroundColour #00112233"}));
}

TEST_F(Widgets, ARecursiveBackgroundSkipsOpaqueChildren) {
    SmartPtr<TestBox> root = box("root");
    SmartPtr<TestBox> inner = box("inner");
    SmartPtr<TestLeaf> plain = leaf("plain");
    SmartPtr<TestLeaf> opaque = leaf("opaque");
    // The opaque flag is what makes the recursive call pass this child by; its colour stays at the
    // initial 0.
    opaque->setOpaque(true);
    root->addChild(inner);
    inner->addChild(plain);
    root->addChild(opaque);
    // The colour goes down through "inner" to "plain", so the recursion covers grandchildren and
    // not direct children alone.
    root->setBackgroundColour(Colour(9, 9, 9, 255), true);
    for (Visible* w : {static_cast<Visible*>(root.get()), static_cast<Visible*>(inner.get()),
                       static_cast<Visible*>(plain.get())})
        EXPECT_EQ(w->getBackgroundColour().toString(), "#FF090909") << narrow(w->getId());
    EXPECT_EQ(opaque->getBackgroundColour().colour(), 0u);
    root->setBackgroundColour(Colour(1, 1, 1, 1), false);
    // Without the flag the root changes alone, and "inner" keeps the colour of the earlier call.
    EXPECT_EQ(inner->getBackgroundColour().toString(), "#FF090909");
}

class Suppressor : public SignalTarget {
public:
    void stop(EventArg<Visible>) {
        // Counted before the throw, or the test could not see that the slot ran.
        ++calls;
        throw SuppressSignal();
    }
    void count(EventArg<Visible>) { ++calls; }
    int calls = 0;
};

TEST_F(Widgets, ASuppressingSlotStopsLaterSlotsAndTheWidgetCarriesOn) {
    SmartPtr<TestLeaf> w = leaf("w");
    w->doRealise();
    Suppressor first, later;
    w->hidden.connect(&first, &Suppressor::stop);
    // Connected second, so it would run after the suppressing slot; its count of 0 shows that the
    // rest were skipped.
    w->hidden.connect(&later, &Suppressor::count);
    log().clear();
    w->hide();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(later.calls, 0);
    // SuppressSignal does not leave hide(), and the peer call that follows the signal still takes
    // place.
    EXPECT_EQ(log().of("w"), Lines{"hide"});
}

TEST_F(Widgets, ADestroyedTargetIsNotCalled) {
    SmartPtr<TestLeaf> w = leaf("w");
    Suppressor kept;
    w->shown.connect(&kept, &Suppressor::count);
    {
        Suppressor gone;
        w->shown.connect(&gone, &Suppressor::count);
        // The same slot connected twice is called twice for one signal, hence the count of 2
        // below.
        w->shown.connect(&gone, &Suppressor::count);
        w->show();
        EXPECT_EQ(gone.calls, 2);
    }
    // The inner target's end has removed both of its connections, so this signal reaches the
    // remaining target alone, once for each show().
    w->show();
    EXPECT_EQ(kept.calls, 2);
}

TEST_F(Widgets, AnExceptionOfASlotLeavesTheStateChanged) {
    SmartPtr<TestLeaf> w = leaf("w");
    // Hidden first, so that isVisible() at the end can be true only through the show() that
    // throws.
    w->hide();
    class Thrower : public SignalTarget {
    public:
        void fail(EventArg<Visible>) { throw Exception("SlotError", "no"); }
    } thrower;
    // "showing" is the first signal of show(), yet the visible flag is already set when it is
    // raised. An exception here leaves show() without taking the flag back.
    w->showing.connect(&thrower, &Thrower::fail);
    EXPECT_THROW(w->show(), Exception);
    EXPECT_TRUE(w->isVisible());
}

} // namespace
