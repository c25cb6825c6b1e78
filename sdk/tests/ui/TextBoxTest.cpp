/*
 * Checks how the single-line and multi-line edit boxes pass a new text through their slots before
 * storing it, against peers that record their calls. A text proposed by an attribute write or by
 * committed typing goes to onInput and then onChange through one shared argument, and what the
 * slots leave there is stored and sent to the peer. A cancel or an exception ends that path early.
 * Slots append to the fixture's notes and the peers write to its log, so a test compares both
 * lists after each step.
 */
#include "core/Exception.h"
#include "sdk/tests/support/TextWidgets.h"
#include "ui/components/text/MultiLineEditBox.h"
#include "ui/components/text/TextBox.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::Hook;
using QvTesting::RecordingMultiLineEditBoxPeer;
using QvTesting::RecordingTextBoxPeer;
using QvTesting::Typed;

namespace {

using Change = SmartPtr<TextChangeEventArg>;
using EditChange = SmartPtr<MultiLineEditTextChangeEventArg>;

class TextBoxes : public QvTesting::TextWidgetTest {
protected:
    // The box must be placed as "t", since peerCalls() filters the log by that name.
    SmartPtr<TextBox> textBox(const std::wstring& text = L"old") {
        return placed(SmartPtr<TextBox>(new TextBox(toolkit, text)), "t");
    }
    // The text peer's calls after realising.
    Lines peerCalls() {
        Lines all = log().of("t");
        Lines after;
        // rfind with position 0 is a prefix test: "setValue new" is kept, while "create", "show"
        // and "setFont" lines from realising are dropped.
        for (const std::string& c : all)
            if (c.rfind("set", 0) == 0 && c.rfind("setFont", 0) != 0)
                after.push_back(c);
        return after;
    }
    Lines notes;
};

// The slots run before the text is stored: onInput reads "new" from getValue but "old" from the
// attribute, and its "!" is already in what onChange receives.
TEST_F(TextBoxes, SlotsSeeTheProposedTextThroughGetValueButNotThroughTheValueAttribute) {
    SmartPtr<TextBox> t = textBox();
    Hook<Change> input([&](Change a) {
        notes.push_back("input " + narrow(t->getValue()) + " / " + narrow(t->getAttribute(L"value")));
        // The argument is shared, so this edit becomes the proposal for every later slot and the
        // text finally stored.
        a->value += L"!";
    });
    Hook<Change> change(
        [&](Change a) { notes.push_back("change " + narrow(a->value) + " / " + narrow(t->getValue())); });
    input.listen(t->onInput);
    change.listen(t->onChange);
    log().clear();

    t->setAttribute(L"value", L"new");

    EXPECT_EQ(notes, (Lines{"input new / old", "change new! / new!"}));
    EXPECT_EQ(t->getValue(), L"new!");
    EXPECT_EQ(t->getAttribute(L"value"), L"new!");
    EXPECT_EQ(peerCalls(), (Lines{"setValue new!"}));
}

TEST_F(TextBoxes, ACancelInOnInputStopsOnChangeAndLaterSlotsOnBothPaths) {
    SmartPtr<TextBox> t = textBox();
    // Caret 2 differs from the typed caret 4 below, so the restored position can be told from the
    // typed one.
    t->setCaratPos(2);
    Hook<Change> veto([&](Change a) {
        notes.push_back("veto");
        a->cancel();
    });
    Hook<Change> later([&](Change) { notes.push_back("later"); });
    Hook<Change> change([&](Change) { notes.push_back("change"); });
    veto.listen(t->onInput);
    later.listen(t->onInput);
    change.listen(t->onChange);
    log().clear();

    t->setAttribute(L"value", L"new");
    EXPECT_EQ(notes, (Lines{"veto"}));
    EXPECT_EQ(t->getAttribute(L"value"), L"old");
    // A refused attribute write sends nothing, because the control still shows the old text.
    EXPECT_EQ(peerCalls(), Lines{});

    // Typing: the control gets the old text and caret back.
    notes.clear();
    peerOf<RecordingTextBoxPeer>(*t).type(L"oldx", 4);
    EXPECT_EQ(notes, (Lines{"veto"}));
    EXPECT_EQ(t->getValue(), L"old");
    EXPECT_EQ(t->getCaratPos(), 2u);
    EXPECT_EQ(peerCalls(), (Lines{"setValue old", "setCarat 2"}));
}

TEST_F(TextBoxes, TypingStoresWhatTheSlotsLeaveWithTheirCaret) {
    SmartPtr<TextBox> t = textBox(L"");
    Hook<Change> upper([&](Change a) {
        notes.push_back(narrow(t->getValue()));
        for (wchar_t& c : a->value)
            c = static_cast<wchar_t>(towupper(c));
        // Replaces the typed caret 3, so the peer ends at 1.
        a->caratPos = 1;
    });
    upper.listen(t->onChange);
    log().clear();

    // While the user types, onChange is not raised.
    peerOf<RecordingTextBoxPeer>(*t).type(L"ab", 2, Typed::Input);
    EXPECT_EQ(t->getValue(), L"ab");
    peerOf<RecordingTextBoxPeer>(*t).type(L"abc", 3, Typed::Commit);
    EXPECT_EQ(notes, (Lines{"abc"}));
    EXPECT_EQ(t->getValue(), L"ABC");
    EXPECT_EQ(t->getCaratPos(), 1u);
    // Each typing step writes the text and then the caret back, even where the slots changed
    // nothing, as with "ab" and 2.
    EXPECT_EQ(peerCalls(), (Lines{"setValue ab", "setCarat 2", "setValue ABC", "setCarat 1"}));
}

// The comparison with the stored text comes after the slots: "same" becomes "[same]", is turned
// back into "same", and so nothing is stored or sent.
TEST_F(TextBoxes, TheSameTextEmitsBothSignalsWithoutStoringAndClickRevalidatesTheCurrentText) {
    SmartPtr<TextBox> t = textBox(L"same");
    Hook<Change> input([&](Change) { notes.push_back("input"); });
    Hook<Change> change([&](Change a) {
        notes.push_back("change " + narrow(a->value));
        a->value = L"[" + a->value + L"]";
    });
    input.listen(t->onInput);
    change.listen(t->onChange);
    // Undoes the bracketing, so the proposed text equals the stored one.
    std::optional<Hook<Change>> undo(std::in_place, [&](Change a) { a->value = L"same"; });
    // Connected after the bracketing slot, so it runs after it and has the last word.
    undo->listen(t->onChange);
    log().clear();

    t->setAttribute(L"value", L"same");
    EXPECT_EQ(notes, (Lines{"input", "change same"}));
    EXPECT_EQ(peerCalls(), Lines{});

    undo.reset(); // disconnects
    notes.clear();
    // The attribute's own value is not used; the stored "same" is proposed again and, with the
    // undoing slot gone, ends as "[same]".
    t->setAttribute(L"click", L"ignored");
    EXPECT_EQ(notes, (Lines{"input", "change same"}));
    EXPECT_EQ(t->getValue(), L"[same]");
}

TEST_F(TextBoxes, ASlotThrowingEndsTheValidationAndStoresNothing) {
    SmartPtr<TextBox> t = textBox();
    Hook<Change> fail([](Change) { throw std::runtime_error("slot failed"); });
    fail.listen(t->onInput);
    log().clear();

    EXPECT_THROW(t->setAttribute(L"value", L"new"), std::runtime_error);
    EXPECT_EQ(t->getValue(), L"old");
    EXPECT_THROW(peerOf<RecordingTextBoxPeer>(*t).type(L"typed", 5), std::runtime_error);
    EXPECT_EQ(t->getValue(), L"old");
    // Unlike a cancel, an exception during typing sends no old text back to the peer.
    EXPECT_EQ(peerCalls(), Lines{});
}

TEST_F(TextBoxes, ASlotSettingTheValueDuringTypingIsReplacedByTheTypedResult) {
    SmartPtr<TextBox> t = textBox();
    Hook<Change> set([&](Change) {
        // setValue stores at once and raises no onInput, or this slot would call itself; the
        // single note shows that.
        t->setValue(L"by slot");
        notes.push_back(narrow(t->getAttribute(L"value")));
    });
    set.listen(t->onInput);
    peerOf<RecordingTextBoxPeer>(*t).type(L"typed", 5);
    EXPECT_EQ(notes, (Lines{"by slot"}));
    // The typed text is stored after the slots return, so it overwrites "by slot".
    EXPECT_EQ(t->getValue(), L"typed");
}

TEST_F(TextBoxes, NonCharactersAreRemovedByTheTextBoxAndKeptByTheMultiLineBox) {
    const std::wstring text = L"a\uFFFFb\uFFFE\uFFFFc";
    SmartPtr<TextBox> t(new TextBox(toolkit, text));
    EXPECT_EQ(t->getValue(), L"abc");
    t->setValue(L"\uFFFE" + text);
    EXPECT_EQ(t->getValue(), L"abc");
    // The added "d" makes the filtered text "abcd", which differs from the stored "abc" and is
    // therefore a real change.
    t->setAttribute(L"value", text + L"d");
    EXPECT_EQ(t->getValue(), L"abcd");

    SmartPtr<MultiLineEditBox> m(new MultiLineEditBox(toolkit));
    m->setValue(text);
    EXPECT_EQ(m->getValue(), text);
}

TEST_F(TextBoxes, SettersReachThePeerOnlyOnceRealised) {
    SmartPtr<TextBox> t(new TextBox(toolkit));
    t->setId(L"t");
    t->setSelection(0, 3); // nothing to select yet
    t->setCaratPos(4);
    t->setPassword(true);
    EXPECT_EQ(t->getCaratPos(), 4u);
    EXPECT_EQ(t->getAttribute(L"type"), L"password");
    parent_->addChild(t);
    // Adding the box to the parent has realised it; from here the setters below are expected to
    // reach the peer one by one.
    log().clear();
    t->setMaxLen(8);
    t->setReadonly(true);
    t->setSelection(1, 2);
    EXPECT_EQ(peerCalls(), (Lines{"setMaxLen 8", "setReadonly true", "setSelection 1,2"}));

    SmartPtr<TextBox> plain(new TextBox(toolkit));
    EXPECT_EQ(plain->getAttribute(L"type"), L"");
    EXPECT_EQ(plain->getAttribute(L"readonly"), L"false");
    EXPECT_EQ(t->getAttribute(L"maxlength"), L"8");
    // "rows" is a key of the multi-line box, so the single-line box refuses it.
    EXPECT_THROW(plain->getAttribute(L"rows"), Exception);
}

TEST_F(TextBoxes, TheMultiLineBoxRunsTheSameProtocolOnBothPaths) {
    SmartPtr<MultiLineEditBox> m =
        placed(SmartPtr<MultiLineEditBox>(new MultiLineEditBox(toolkit, L"one")), "m");
    m->setCaratPos(1);
    Hook<EditChange> input([&](EditChange a) {
        notes.push_back(narrow(m->getValue()) + " / " + narrow(m->getAttribute(L"value")));
        // Cancels by content, so the attribute write passes and just the typed "veto" is refused.
        if (a->value.find(L"veto") != std::wstring::npos)
            a->cancel();
    });
    Hook<EditChange> change([&](EditChange) { notes.push_back("change"); });
    input.listen(m->onInput);
    change.listen(m->onChange);

    m->setAttribute(L"value", L"one\ntwo\uFFFF");
    EXPECT_EQ(m->getValue(), L"one\ntwo\uFFFF");
    peerOf<RecordingMultiLineEditBoxPeer>(*m).type(L"veto", 4);
    // The bytes EF BF BF are U+FFFF in UTF-8: the multi-line box keeps the character that the
    // single-line box strips.
    EXPECT_EQ(notes, (Lines{"one\ntwo\xEF\xBF\xBF / one", "change", "veto / one\ntwo\xEF\xBF\xBF"}));
    EXPECT_EQ(m->getValue(), L"one\ntwo\uFFFF");
    // Caret 1 outlives both the accepted write and the refused typing at 4.
    EXPECT_EQ(m->getCaratPos(), 1u);
    EXPECT_EQ(m->getAttribute(L"rows"), L"2");
    m->setMaxLen(40);
    EXPECT_EQ(m->getAttribute(L"maxlength"), L"40");
    EXPECT_EQ(log().of("m").back(), "setMaxLen 40");
}

} // namespace
