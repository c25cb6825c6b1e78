#include "core/Exceptions.h"
#include "core/SignalTarget.h"
#include "resources/PngImage.h"
#include "sdk/tests/support/StoreText.h"
#include "sdk/tests/support/TestWidgets.h"
#include "testing/Pictures.h"
#include "testing/RecordingButtonPeers.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/ColorPicker.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/buttons/ToggleButton.h"
#include "ui/components/containers/Panel.h"
#include "ui/components/statics/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::peerOf;

namespace {

// Notes every signal of the buttons it listens to, with the state its slot saw.
class SignalNotes : public SignalTarget {
public:
    std::vector<std::string> seen;
    bool suppressMouseClick = false;

    void listen(Visible& w) { w.mouseClick.connect(this, &SignalNotes::onMouseClick); }
    void listen(Button& b) {
        listen(static_cast<Visible&>(b));
        b.onClick.connect(this, &SignalNotes::onButtonClick);
    }
    void listen(Toggle& t) {
        listen(static_cast<Visible&>(t));
        t.onChange.connect(this, &SignalNotes::onToggleChange);
        t.onClick.connect(this, &SignalNotes::onToggleClick);
    }
    void listen(Label& l) {
        listen(static_cast<Visible&>(l));
        l.onClick.connect(this, &SignalNotes::onLabelClick);
    }
    void listen(ColorPicker& p) {
        listen(static_cast<Button&>(p));
        p.onChange.connect(this, &SignalNotes::onColourChange);
    }

private:
    void onMouseClick(MouseEventArg arg) {
        seen.push_back("mouseClick " + std::to_string(arg.x) + "," + std::to_string(arg.y) + " button " +
                       std::to_string(int(arg.button)));
        if (suppressMouseClick)
            throw SuppressSignal();
    }
    void onButtonClick(EventArg<Button> arg) {
        std::string text = "onClick " + narrow(arg.getSender().getLabel());
        if (auto* picker = dynamic_cast<ColorPicker*>(&arg.getSender()))
            text += " " + picker->getColor().toString();
        seen.push_back(text);
    }
    void onToggleChange(EventArg<Toggle> arg) { seen.push_back("onChange " + state(arg.getSender())); }
    void onToggleClick(EventArg<Toggle> arg) { seen.push_back("onClick " + state(arg.getSender())); }
    void onLabelClick(EventArg<Label>) { seen.push_back("onClick"); }
    void onColourChange(EventArg<ColorPicker> arg) {
        seen.push_back("onChange " + arg.getSender().getColor().toString());
    }
    static std::string state(Toggle& t) { return t.isChecked() ? "checked" : "unchecked"; }
};

// A slot that stops the emission it is in.
class Suppressor : public SignalTarget {
public:
    void stop(MouseEventArg) { throw SuppressSignal(); }
};

class Buttons : public QvTesting::WidgetTest {
public:
    template <class W, class... Args> SmartPtr<W> make(const std::string& id, Args&&... args) {
        SmartPtr<W> w(new W(toolkit, std::forward<Args>(args)...));
        w->setId(widen(id));
        return w;
    }

protected:
    // The first `n` calls of a widget's peer.
    Lines first(const std::string& id, size_t n) {
        Lines all = log().of(id);
        all.resize(std::min(n, all.size()));
        return all;
    }
    void loadEntities(const std::string& dtd) { toolkit->getLocalise().load(QvTesting::storeWithText(dtd)); }
    static SmartPtr<Image> picture(const std::string& name, uint32_t width, uint32_t height) {
        return new PngImage(
            name, QvTesting::storeWithText(QvTesting::encodePng(QvTesting::pattern(width, height, 3))),
            96.0f);
    }
};

// Each click path of each kind of widget: what is raised, in order, and the state afterwards.
TEST_F(Buttons, AClickRaisesEachSignalOnceInItsOrder) {
    struct Case {
        const char* what;
        std::function<SmartPtr<Visible>(Buttons&, SignalNotes&)> make;
        bool byPeer; // the platform's click notification, otherwise the "click" attribute
        Lines seen;
        const char* checkedAfter; // "checked" attribute afterwards, "" for no state
    };
    auto button = [](Buttons& t, SignalNotes& n) {
        SmartPtr<Button> b = t.make<Button>("w", std::wstring(L"Go"));
        n.listen(*b);
        return SmartPtr<Visible>(b);
    };
    auto checkBox = [](bool checked) {
        return [checked](Buttons& t, SignalNotes& n) {
            SmartPtr<CheckBox> c = t.make<CheckBox>("w");
            c->setChecked(checked);
            n.listen(*c);
            return SmartPtr<Visible>(c);
        };
    };
    auto radio = [](bool checked) {
        return [checked](Buttons& t, SignalNotes& n) {
            SmartPtr<RadioButton> r = t.make<RadioButton>("w", SmartPtr<RadioGroup>(new RadioGroupV2));
            r->setChecked(checked);
            n.listen(*r);
            return SmartPtr<Visible>(r);
        };
    };
    auto label = [](Buttons& t, SignalNotes& n) {
        SmartPtr<Label> l = t.make<Label>("w", std::wstring(L"text"));
        n.listen(*l);
        return SmartPtr<Visible>(l);
    };
    const std::string mouse = "mouseClick -1,-1 button 0";
    const Case cases[] = {
        {"button attribute", button, false, {mouse, "onClick Go"}, ""},
        {"button peer", button, true, {mouse, "onClick Go"}, ""},
        // The attribute leaves the state alone; the peer inverts it before the slots run.
        {"check box attribute", checkBox(false), false, {"onChange unchecked", "onClick unchecked"}, "false"},
        {"check box peer", checkBox(false), true, {"onChange checked", "onClick checked"}, "true"},
        {"checked box peer", checkBox(true), true, {"onChange unchecked", "onClick unchecked"}, "false"},
        {"radio attribute, unchecked", radio(false), false, {"onClick unchecked"}, "false"},
        {"radio attribute, checked", radio(true), false, {"onChange checked", "onClick checked"}, "true"},
        {"radio peer, unchecked", radio(false), true, {"onChange checked", "onClick checked"}, "true"},
        {"radio peer, checked", radio(true), true, {}, "true"},
        {"label attribute", label, false, {mouse, "onClick"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SignalNotes notes;
        SmartPtr<Visible> w = c.make(*this, notes);
        if (c.byPeer) {
            QvTesting::realise(*w);
            if (SmartPtr<QvTesting::RecordingButtonPeer> p = w->getPeer())
                p->userClick();
            else
                peerOf<QvTesting::RecordingTogglePeer>(*w).userClick();
        } else {
            w->setAttribute(L"click", L"ignored");
        }
        EXPECT_EQ(notes.seen, c.seen);
        if (*c.checkedAfter) {
            EXPECT_EQ(w->getAttribute(L"checked"), widen(c.checkedAfter));
        }
    }
}

TEST_F(Buttons, OnClickStillRunsAfterASuppressedMouseClick) {
    SmartPtr<Button> b = make<Button>("b", std::wstring(L"Go"));
    Suppressor suppressor;
    b->mouseClick.connect(&suppressor, &Suppressor::stop);
    SignalNotes notes;
    notes.listen(*b); // its mouseClick slot comes after the suppressor
    b->setAttribute(L"click", L"");
    EXPECT_EQ(notes.seen, Lines{"onClick Go"});
    EXPECT_EQ(b->getLabel(), L"Go");
}

TEST_F(Buttons, AButtonPushesItsLabelLocalisedThenItsImageAndFlag) {
    loadEntities("<!ENTITY ok \"Fine\">\n");
    SmartPtr<Button> b = make<Button>("b", std::wstring(L"$ok; now"));
    b->setImage(picture("skin/go.png", 4, 4));
    b->DisabledButtonImageColor(true);
    EXPECT_TRUE(log().of("b").empty()) << "nothing reaches a peer before realise";
    QvTesting::realise(*b);
    EXPECT_EQ(first("b", 4), (Lines{"create parent=none", "setLabel Fine now", "setImage skin/go.png",
                                    "DisabledButtonImageColor true"}));
    EXPECT_EQ(b->getLabel(), L"$ok; now");
    EXPECT_EQ(b->getAttribute(L"label"), L"$ok; now");
    EXPECT_EQ(b->getAttribute(L"image"), L"skin/go.png");
    b->setLabel(L"$gone;");
    b->setImage(SmartPtr<Image>());
    EXPECT_EQ(log().of("b").back(), "setImage none");
    EXPECT_EQ(log().of("b").end()[-2], "setLabel $gone;");
    EXPECT_EQ(b->getAttribute(L"image"), L"");
    EXPECT_THROW(b->getAttribute(L"value"), KeyError);
}

TEST_F(Buttons, DialogButtonsHaveNoLayoutAndChildlessButtonsAnswerAsWidgets) {
    SmartPtr<Button> ok = make<Button>("ok", std::wstring(L"OK"), ButtonType::Accept);
    EXPECT_FALSE(ok->getLayout());
    EXPECT_EQ(ok->getType(), ButtonType::Accept);
    EXPECT_EQ(ok->getMaskColour().toString(), Colour(255, 0, 0, 0).toString());

    SmartPtr<Button> b = make<Button>("b");
    log().setSizes("b", {40, 20}, {60, 22});
    QvTesting::realise(*b);
    EXPECT_EQ(b->getPreferredSize(), Dimension(60, 22)) << "the peer's size without children";
    b->addChild(leaf("child"));
    log().setSizes("child", {10, 8}, {12, 9});
    b->invalidate();
    EXPECT_EQ(b->getPreferredSize(), Dimension(12, 9)) << "the layout's size with a child";
}

TEST_F(Buttons, AToggleButtonPushesItsLabelImageAndStateAndRaisesNothingOnSetChecked) {
    loadEntities("<!ENTITY bold \"Bold\">\n");
    SmartPtr<ToggleButton> t = make<ToggleButton>("t", std::wstring(L"$bold;"));
    t->setImage(picture("skin/b.png", 2, 2));
    t->setAttribute(L"checked", L"True");
    SignalNotes notes;
    notes.listen(*t);
    QvTesting::realise(*t);
    EXPECT_EQ(first("t", 4),
              (Lines{"create parent=none", "setLabel Bold", "setImage skin/b.png", "setChecked true"}));
    t->setChecked(true);
    t->setChecked(true);
    EXPECT_EQ(log().count("setChecked"), 3u) << "each call reaches the peer";
    EXPECT_TRUE(notes.seen.empty());
    EXPECT_EQ(t->getAttribute(L"selected"), L"true");
    EXPECT_EQ(t->getAttribute(L"label"), L"$bold;");
    // Clicked twice by the user, it ends unchecked having raised both signals twice.
    auto& peer = peerOf<QvTesting::RecordingTogglePeer>(*t);
    peer.userClick();
    peer.userClick();
    EXPECT_EQ(notes.seen,
              (Lines{"onChange unchecked", "onClick unchecked", "onChange checked", "onClick checked"}));
}

// Notes the order in which a group visits its members.
class NotingRadio : public RadioButton {
public:
    NotingRadio(SmartPtr<Toolkit> toolkit, SmartPtr<RadioGroup> group, std::vector<const void*>& visits)
        : Toggle(toolkit), RadioButton(toolkit, group), visits_(visits) {}
    void setChecked(bool value) override {
        visits_.push_back(this);
        RadioButton::setChecked(value);
    }

private:
    std::vector<const void*>& visits_;
};

TEST_F(Buttons, GroupsVisitTheirMembersByAddressOrInJoiningOrder) {
    for (bool ordered : {false, true}) {
        SCOPED_TRACE(ordered ? "RadioGroupV2" : "RadioGroup");
        SmartPtr<RadioGroup> group =
            ordered ? SmartPtr<RadioGroup>(new RadioGroupV2) : SmartPtr<RadioGroup>(new RadioGroup);
        std::vector<const void*> visits;
        std::vector<SmartPtr<NotingRadio>> members;
        for (int i = 0; i < 5; ++i)
            members.push_back(new NotingRadio(toolkit, SmartPtr<RadioGroup>(), visits));
        // They join from the highest address down, so the two orders differ.
        std::sort(members.begin(), members.end(), [](auto& x, auto& y) { return x.get() > y.get(); });
        std::vector<const void*> joined;
        for (auto& m : members) {
            m->attachGroup(group);
            joined.push_back(m.get());
        }
        std::vector<const void*> expected = joined;
        if (!ordered)
            std::reverse(expected.begin(), expected.end());
        members[2]->setChecked(true);
        // The chosen one first (its own call), then the group's round over every member.
        ASSERT_EQ(visits.size(), 6u);
        EXPECT_EQ(std::vector<const void*>(visits.begin() + 1, visits.end()), expected);
        members[4]->setChecked(true);
        EXPECT_FALSE(members[2]->isChecked());
        members[4]->setChecked(false);
        for (auto& m : members)
            EXPECT_FALSE(m->isChecked()) << "unchecking never checks another member";
    }
}

TEST_F(Buttons, ARadioButtonPushesItsStateEvenUnchangedAndUnchecksTheOthers) {
    SmartPtr<RadioGroup> group(new RadioGroupV2);
    SmartPtr<Panel> panel = make<Panel>("panel");
    SmartPtr<RadioButton> a = make<RadioButton>("a", std::wstring(L"A"), group);
    SmartPtr<RadioButton> b = make<RadioButton>("b", std::wstring(L"B"), SmartPtr<RadioGroup>());
    panel->addChild(a);
    panel->addChild(b);
    a->setChecked(true);
    b->setChecked(true); // no group yet: a stays checked
    b->attachGroup(group);
    ASSERT_TRUE(a->isChecked() && b->isChecked());
    QvTesting::realise(*panel);
    // Realising the first member unchecks the second, whose realise then pushes its unchanged
    // state all the same.
    EXPECT_EQ(first("a", 4),
              (Lines{"create parent=panel", "setLabel A", "setImage none", "setChecked true"}));
    EXPECT_EQ(first("b", 4),
              (Lines{"create parent=panel", "setLabel B", "setImage none", "setChecked false"}));
    EXPECT_TRUE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
    const size_t before = log().count("setChecked");
    a->setChecked(true);
    EXPECT_EQ(log().count("setChecked"), before) << "the same state again does not reach the peer";
    b->setChecked(true);
    EXPECT_EQ(log().of("a").back(), "setChecked false");
    EXPECT_EQ(log().of("b").back(), "setChecked true");
}

TEST_F(Buttons, ARadioButtonWithoutAGroupCannotBeUncheckedByClicks) {
    SmartPtr<RadioButton> r = make<RadioButton>("r");
    QvTesting::realise(*r);
    auto& peer = peerOf<QvTesting::RecordingRadioButtonPeer>(*r);
    peer.userClick();
    peer.userClick();
    r->setChecked(true);
    EXPECT_TRUE(r->isChecked());
    EXPECT_EQ(log().count("setChecked"), 2u) << "realise and the first click";
    r->setChecked(false);
    EXPECT_FALSE(r->isChecked());
    peer.pressArrow(true); // no group: the arrows do nothing
    EXPECT_FALSE(r->isChecked());
}

// Arrow keys through the recording peer over a group of four: which member is reached and
// which members are checked afterwards.
TEST_F(Buttons, ArrowKeysStepToTheNextEnabledMemberAndWrap) {
    struct Case {
        const char* what;
        int checked;  // the member checked before, -1 for none
        int current;  // the member the key is pressed on
        bool forward; // right or down arrow
        const char* disabled;
        int reached;
        const char* checkedAfter;
    };
    const Case cases[] = {
        {"next", 0, 0, true, "", 1, "b"},
        {"previous", 2, 2, false, "", 1, "b"},
        {"next wraps", 3, 3, true, "", 0, "a"},
        {"previous wraps", 0, 0, false, "", 3, "d"},
        {"skips disabled", 0, 0, true, "bc", 3, "d"},
        {"wraps past disabled", 2, 2, true, "da", 1, "b"},
        {"others all disabled", 1, 1, true, "acd", 1, "b"},
        {"others all disabled, previous", 1, 1, false, "acd", 1, "b"},
        {"unchecked current is only checked", 0, 2, true, "", 2, "c"},
        {"disabled current reached again", 1, 1, true, "abcd", 1, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log().clear();
        SmartPtr<RadioGroupV2> group(new RadioGroupV2);
        SmartPtr<Panel> panel = make<Panel>("panel");
        std::vector<SmartPtr<RadioButton>> members;
        SignalNotes notes;
        for (std::string id : {"a", "b", "c", "d"}) {
            members.push_back(make<RadioButton>(id, widen(id), SmartPtr<RadioGroup>(group)));
            members.back()->setEnabled(std::string(c.disabled).find(id) == std::string::npos);
            panel->addChild(members.back());
        }
        if (c.checked >= 0)
            members[c.checked]->setChecked(true);
        QvTesting::realise(*panel);
        notes.listen(*members[c.reached]);
        peerOf<QvTesting::RecordingRadioButtonPeer>(*members[c.current]).pressArrow(c.forward);
        std::string after;
        for (auto& m : members)
            if (m->isChecked())
                after += narrow(m->getId());
        EXPECT_EQ(after, c.checkedAfter);
        EXPECT_EQ(notes.seen, (Lines{"onChange checked", "onClick checked"}));
        EXPECT_EQ(log().of(narrow(members[c.reached]->getId())).back(), "focus");
    }
}

TEST_F(Buttons, NavigationTreatsAButtonOutsideTheGroupAsTheFirstPlace) {
    SmartPtr<RadioGroupV2> group(new RadioGroupV2);
    SmartPtr<RadioButton> a = make<RadioButton>("a", SmartPtr<RadioGroup>(group));
    SmartPtr<RadioButton> b = make<RadioButton>("b", SmartPtr<RadioGroup>(group));
    SmartPtr<RadioButton> stranger = make<RadioButton>("x");
    stranger->setChecked(true);
    EXPECT_EQ(group->selectNext(stranger.get()).get(), b.get());
    EXPECT_FALSE(stranger->isChecked());
    EXPECT_TRUE(b->isChecked());
    b->detachGroup();
    EXPECT_EQ(group->getButtons().size(), 1u);
    b = SmartPtr<RadioButton>();
    a = SmartPtr<RadioButton>();
    EXPECT_TRUE(group->getButtons().empty()) << "a destroyed member leaves its group";
}

TEST_F(Buttons, ANestedGroupHandsBackItsOuterGroupOnce) {
    SmartPtr<RadioGroupV2> outer(new RadioGroupV2);
    SmartPtr<RadioGroupV2> inner(new RadioGroupV2);
    inner->setOuterGroup(outer);
    EXPECT_EQ(inner->takeOuterGroup().get(), outer.get());
    EXPECT_FALSE(inner->takeOuterGroup());
}

TEST_F(Buttons, AColourPickerWithoutAParentOpensNothing) {
    SmartPtr<ColorPicker> picker = make<ColorPicker>("picker");
    EXPECT_EQ(picker->getColor().toString(), Colour().toString());
    SignalNotes notes;
    notes.listen(*picker);
    QvTesting::realise(*picker);
    EXPECT_FALSE(picker->isRealised());
    picker->setAttribute(L"click", L"");
    EXPECT_EQ(notes.seen, (Lines{"mouseClick -1,-1 button 0", "onClick  #00000000"}));
    EXPECT_TRUE(log().calls().empty());
    picker->setColor(Colour(1, 2, 3));
    EXPECT_EQ(notes.seen.size(), 2u) << "setColor raises nothing";
}

TEST_F(Buttons, AColourChosenInThePaletteReachesTheModelAndItsSlots) {
    SmartPtr<Panel> panel = make<Panel>("panel");
    SmartPtr<ColorPicker> picker = make<ColorPicker>("picker");
    picker->setLabel(L"Colour");
    panel->addChild(picker);
    SignalNotes before, after;
    before.listen(*picker);
    QvTesting::realise(*panel);
    after.listen(*picker);
    EXPECT_EQ(first("picker", 3), (Lines{"create parent=panel", "setLabel Colour", "setImage none"}));
    EXPECT_EQ(log().count("DisabledButtonImageColor"), 0u);

    peerOf<QvTesting::RecordingColorPickerPeer>(*picker).answerWith(Colour(0x12, 0x34, 0x56));
    log().clear();
    picker->setAttribute(L"click", L"");
    EXPECT_EQ(picker->getColor().toString(), Colour(0x12, 0x34, 0x56).toString());
    // Slots connected before realise ran before the palette opened; later ones after it closed.
    EXPECT_EQ(before.seen,
              (Lines{"mouseClick -1,-1 button 0", "onClick Colour #00000000", "onChange #00123456"}));
    EXPECT_EQ(after.seen,
              (Lines{"mouseClick -1,-1 button 0", "onChange #00123456", "onClick Colour #00123456"}));
    EXPECT_EQ(log().of("picker"), Lines{"showPalette"});

    // A cancelled palette changes nothing and raises nothing more.
    peerOf<QvTesting::RecordingColorPickerPeer>(*picker).answerWith(std::nullopt);
    before.seen.clear();
    peerOf<QvTesting::RecordingColorPickerPeer>(*picker).userClick();
    EXPECT_EQ(before.seen, (Lines{"mouseClick -1,-1 button 0", "onClick Colour #00123456"}));
    EXPECT_EQ(picker->getColor().toString(), Colour(0x12, 0x34, 0x56).toString());
}

} // namespace
