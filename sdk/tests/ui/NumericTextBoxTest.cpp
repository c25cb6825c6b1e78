/*
 * Drives the integer and decimal text boxes through recording peers and compares texts, limits and
 * peer calls with worked values. Typed text is filtered on a keystroke and repaired when editing
 * ends, while a text the program sets on a decimal box is formatted and clamped at once. The
 * spinner steps the same value but has a peer of its own beside the text control, so the layout
 * test reads both logs. Tests that compare a complete list of calls clear the log first.
 */
#include "sdk/tests/support/TextWidgets.h"
#include "ui/components/text/FloatTextBox.h"
#include "ui/components/text/IntegerTextBox.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <variant>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::Hook;
using QvTesting::RecordingSpinnerPeer;
using QvTesting::RecordingTextBoxPeer;
using QvTesting::Typed;

namespace {

using Change = SmartPtr<TextChangeEventArg>;

// Both ends belong to the range: 100 is an allowed value of {0, 100}.
struct IntBox {
    int min, max;
};
struct DecimalBox {
    float min, max;
    // With 0 the box works the places out from its increment; the typing cases use an increment of
    // 1, which leaves 0.
    int places;
};

class NumericBoxes : public QvTesting::TextWidgetTest {
protected:
    // The id given here is the key under which textCalls finds the text control's calls.
    SmartPtr<IntegerTextBox> intBox(int value, int step, int min, int max) {
        return placed(SmartPtr<IntegerTextBox>(new IntegerTextBox(toolkit, value, step, min, max)), "n");
    }
    SmartPtr<FloatTextBox> decimalBox(float value, float step, float min, float max, int places) {
        return placed(SmartPtr<FloatTextBox>(new FloatTextBox(toolkit, value, step, min, max, places)), "n");
    }
    Lines textCalls() { return log().of("n"); }
    Lines notes;
};

// A keystroke (Input) or the end of editing (Commit) in a box holding `before`.
struct TypingCase {
    // The alternative held decides which widget the loop builds.
    std::variant<IntBox, DecimalBox> box;
    const wchar_t* before;
    // The whole text after the keystroke, not just the new character.
    const wchar_t* typed;
    Typed how;
    const wchar_t* after;
};

TEST_F(NumericBoxes, KeystrokesAreFilteredAndCommittedTextsRepaired) {
    // lopsided has its longer text at the minimum, six digits and a sign against one digit, so a
    // length taken from the maximum alone would refuse -100000.
    const IntBox percent{0, 100}, signedBox{-50, 50}, negative{-100, -10}, full{INT_MIN, INT_MAX},
        lopsided{-100000, 5};
    const DecimalBox money{0, 100, 2}, signedDecimal{-10, 10, 1}, large{0, 1e7f, 0};
    // An Input that would leave the range can fall back to the earlier text: 60 after 6 in [-50,
    // 50] stays 6. A Commit has to end in a number within the range, so 500 in [0, 100] becomes
    // 100, and an integer box takes an empty text as 0 before clamping, which gives -10 in [-100,
    // -10]. Stray characters are dropped and the rest is kept: 1.2.3 keeps its first point and
    // reads 1.23.
    const TypingCase cases[] = {
        {percent, L"1", L"1a2", Typed::Input, L"12"},
        {percent, L"", L"-", Typed::Input, L""},
        {percent, L"", L"", Typed::Commit, L"0"},
        {percent, L"010", L"0100", Typed::Input, L"010"}, // one digit more than 100 has
        {percent, L"5", L"500", Typed::Commit, L"100"},
        {percent, L"", L"x7-3", Typed::Commit, L"73"},
        // A positive number below the minimum may be the start of a longer one.
        {IntBox{10, 99}, L"", L"5", Typed::Input, L"5"},
        {IntBox{10, 99}, L"", L"5", Typed::Commit, L"10"},
        {signedBox, L"-6", L"-60", Typed::Input, L"-6"},
        {signedBox, L"6", L"60", Typed::Input, L"6"},
        {signedBox, L"", L"-", Typed::Input, L"-"},
        {signedBox, L"", L"-", Typed::Commit, L"0"},
        {negative, L"", L"-5", Typed::Input, L"-"},
        {negative, L"", L"", Typed::Commit, L"-10"},
        {negative, L"", L"-500", Typed::Commit, L"-100"},
        // Beyond the int range: the keystroke is refused, the commit clamps.
        {full, L"999999999", L"9999999999", Typed::Input, L"999999999"},
        {full, L"", L"9999999999", Typed::Commit, L"2147483647"},
        {full, L"", L"-99999999999999999999999", Typed::Commit, L"-2147483648"},
        {lopsided, L"-10000", L"-100000", Typed::Input, L"-100000"},
        {lopsided, L"-10000", L"-100001", Typed::Input, L"-10000"},
        {lopsided, L"", L"-100000", Typed::Commit, L"-100000"},
        {money, L"12.34", L"12.345", Typed::Input, L"12.34"},
        {money, L"100", L"1000", Typed::Input, L"100"},
        {money, L"", L"5000", Typed::Input, L""},
        {money, L"", L"150", Typed::Commit, L"100"},
        {money, L"", L"", Typed::Commit, L"0"},
        {money, L"", L"-5", Typed::Input, L"5"},
        {money, L"", L"1.2.3", Typed::Input, L"1.23"},
        {money, L"", L"5.", Typed::Commit, L"5"},
        {signedDecimal, L"", L"-5-", Typed::Input, L"-5"},
        {signedDecimal, L"", L"5-", Typed::Input, L"5"},
        {signedDecimal, L"", L"-.", Typed::Commit, L"-10"},
        {signedDecimal, L"", L"-12", Typed::Commit, L"-10"},
        // A bound is written in plain digits, never with an exponent.
        {large, L"", L"99999999", Typed::Commit, L"10000000"},
    };
    for (const TypingCase& c : cases) {
        SmartPtr<TextBox> box;
        if (const IntBox* i = std::get_if<IntBox>(&c.box))
            box = intBox(0, 1, i->min, i->max);
        else {
            const DecimalBox& d = std::get<DecimalBox>(c.box);
            box = decimalBox(0, 1, d.min, d.max, d.places);
        }
        // The qualified call runs TextBox's own setValue, without any formatting by the numeric
        // box, so texts such as 010 or an empty one go in as given.
        box->TextBox::setValue(c.before);
        peerOf<RecordingTextBoxPeer>(*box).type(c.typed, 0, c.how);
        EXPECT_EQ(box->getValue(), c.after)
            << narrow(c.typed) << (c.how == Typed::Input ? " typed" : " committed") << " after "
            << narrow(c.before);
        // The next case places another box under the same id, so this one leaves the form first.
        parent_->removeChild(box);
    }
}

TEST_F(NumericBoxes, LengthLimitsCountBothBoundsAndTheSign) {
    struct Limit {
        int min, max;
        uint64_t length;
    };
    // The limit is the longer of the two bounds as written: [-100000, 5] needs 7 characters for
    // its minimum, and the full int range needs 11 for -2147483648.
    for (const Limit& l : {Limit{0, 100, 3}, Limit{-50, 50, 3}, Limit{-100000, 5, 7}, Limit{-10, 0, 3},
                           Limit{INT_MIN, INT_MAX, 11}, Limit{0, 0, 1}}) {
        SmartPtr<IntegerTextBox> box(new IntegerTextBox(toolkit, 0, 1, l.min, l.max));
        EXPECT_EQ(box->getMaxLen(), l.length) << l.min << " " << l.max;
    }
}

TEST_F(NumericBoxes, DecimalPlacesComeFromTheIncrementWhenNoneAreGiven) {
    struct Places {
        float increment;
        int places;
        const wchar_t* text; // of the value 1
        uint64_t length;     // in [0, 100]
    };
    // 0.05 gives 2 places and 0.0001 gives 4, although neither is exact as a float; 1e-20 ends at
    // 9 and 2.5 gives 0. The length is the 3 digits of 100, one for the point and the places: 3 +
    // 1 + 2 = 6, and still 4 with no places.
    for (const Places& p :
         {Places{0.05f, 2, L"1.00", 6}, Places{0.01f, 2, L"1.00", 6}, Places{0.0001f, 4, L"1.0000", 8},
          Places{0.5f, 1, L"1.0", 5}, Places{0, 0, L"1", 4}, Places{2.5f, 0, L"1", 4},
          Places{1e-20f, 9, L"1.000000000", 13}}) {
        SmartPtr<FloatTextBox> box(new FloatTextBox(toolkit, 1, p.increment, 0, 100, 0));
        EXPECT_EQ(box->getDecimalPlaces(), p.places) << p.increment;
        EXPECT_EQ(box->getValue(), p.text) << p.increment;
        EXPECT_EQ(box->getMaxLen(), p.length) << p.increment;
    }
    // A count other than 0 wins over the increment, which alone would give 2 places.
    SmartPtr<FloatTextBox> given(new FloatTextBox(toolkit, 1, 0.01f, 0, 100, 3));
    EXPECT_EQ(given->getValue(), L"1.000");
}

TEST_F(NumericBoxes, BoundsAreRoundedToThePlacesAndReportedInTheFrameworkForm) {
    SmartPtr<FloatTextBox> box(new FloatTextBox(toolkit, 5, 0.5f, -1, 100, 2));
    // Rounding to 2 places turns 0.126 into 0.13, and later values clamp to the rounded bound, so
    // 0.05 ends as 0.13.
    box->setMinimum(0.126f);
    EXPECT_FLOAT_EQ(box->getMinimum(), 0.13f);
    EXPECT_EQ(box->getAttribute(L"min"), L"0.13");
    box->setMaximum(1234567.0f);
    // The attribute has six significant digits and a three-digit exponent, so 1234567 is shortened
    // here, while the length limit still counts its 7 digits.
    EXPECT_EQ(box->getAttribute(L"max"), L"1.23457e+006");
    EXPECT_EQ(box->getMaxLen(), 10u); // 2 places, the point, 7 digits
    EXPECT_EQ(box->getAttribute(L"increment"), L"0.5");
    EXPECT_EQ(box->getAttribute(L"decimalplaces"), L"2");
    // A program's text ends in fixed notation, clamped.
    box->setValue(L"12.3456");
    EXPECT_EQ(box->getValue(), L"12.35");
    box->setValue(L"0.05");
    EXPECT_EQ(box->getValue(), L"0.13");
    // Setting the attribute formats the text as well: 7 gains its 2 places.
    box->setAttribute(L"value", L"7");
    EXPECT_EQ(box->getValue(), L"7.00");

    SmartPtr<IntegerTextBox> ints(new IntegerTextBox(toolkit, 200, 5, 0, 10));
    EXPECT_EQ(ints->getValue(), L"200"); // the constructor does not clamp
    ints->setMinMax(20, 10);             // ignored
    ints->setIncrementation(0);          // ignored
    // Still the constructor's numbers: a minimum above the maximum and a step of zero change
    // nothing.
    EXPECT_EQ(ints->getAttribute(L"min") + L" " + ints->getAttribute(L"max") + L" " +
                  ints->getAttribute(L"inc"),
              L"0 10 5");
}

TEST_F(NumericBoxes, StepsClampAndSelectTheNewText) {
    SmartPtr<IntegerTextBox> small = intBox(0, 1, 1, 9);
    // An empty text steps from 0 clamped into the range, here 1: inc gives 2, while dec gives 0,
    // which clamps back to 1.
    small->TextBox::setValue(L"");
    small->inc();
    EXPECT_EQ(small->getValue(), L"2");
    small->TextBox::setValue(L"");
    small->dec();
    EXPECT_EQ(small->getValue(), L"1");
    EXPECT_EQ(textCalls().back(), "setSelection 0,1");
    parent_->removeChild(small);

    // No overflow at the ends of the int range.
    SmartPtr<IntegerTextBox> top(new IntegerTextBox(toolkit, INT_MAX, INT_MAX, INT_MIN, INT_MAX));
    // Value and step are both 2147483647, so their plain sum does not fit an int; the result has
    // to stay at the maximum. The dec below does the same at the minimum.
    top->inc();
    EXPECT_EQ(top->getValue(), L"2147483647");
    top->setIntValue(INT_MIN);
    top->dec();
    EXPECT_EQ(top->getValue(), L"-2147483648");

    SmartPtr<FloatTextBox> decimal = decimalBox(99.5f, 0.25f, 0, 100, 2);
    decimal->inc();
    EXPECT_EQ(decimal->getValue(), L"99.75");
    // 99.75 goes to exactly 100, and the next step, 100.25, is clamped back. The text 100.00 has
    // six characters, so the selection 0,6 covers all of it.
    decimal->inc();
    decimal->inc();
    EXPECT_EQ(decimal->getValue(), L"100.00");
    EXPECT_EQ(textCalls().back(), "setSelection 0,6");
}

TEST_F(NumericBoxes, SpinnerPressesStepAndRaiseBothSignalsEvenWithTheTextPartDisabled) {
    SmartPtr<IntegerTextBox> box = intBox(8, 1, 0, 10);
    Hook<Change> input([&](Change a) {
        notes.push_back("input " + narrow(a->value));
        a->cancel(); // does not stop onChange
    });
    Hook<Change> change([&](Change a) { notes.push_back("change " + narrow(a->value)); });
    input.listen(box->onInput);
    change.listen(box->onChange);
    RecordingSpinnerPeer& spinner = peerOf<RecordingSpinnerPeer>(*box->getSpinner());
    log().clear();

    spinner.press(1);
    spinner.press(1);
    spinner.press(1); // clamped at 10
    // Disables the text part alone; the press that follows still takes 10 to 9.
    box->enableSpinnerOnly(true);
    spinner.press(-1);
    EXPECT_EQ(notes, (Lines{"input 9", "change 9", "input 10", "change 10", "input 10", "change 10",
                            "input 9", "change 9"}));
    EXPECT_EQ(box->getValue(), L"9");
    // The third press leaves 10 as it is, so the text is not set again, yet the selection is
    // renewed and both signals are raised.
    EXPECT_EQ(textCalls(), (Lines{"setValue 9", "setSelection 0,1", "setValue 10", "setSelection 0,2",
                                  "setSelection 0,2", "disable", "setValue 9", "setSelection 0,1"}));
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(box->getSpinner()->isEnabled());
}

TEST_F(NumericBoxes, TheSpinnerSitsTwentyPixelsWideAtTheRightEdge) {
    SmartPtr<IntegerTextBox> box(new IntegerTextBox(toolkit, 0, 1, 0, 10));
    box->setMargins(Margins(2, 1, 2, 1));
    box = placed(box, "n");
    SmartPtr<Spinner> spinner = box->getSpinner();
    // An id of its own lets the log tell the spinner's calls from the text control's.
    spinner->setId(L"s");
    log().clear();

    box->setActualSize(Dimension(100, 24));
    box->setPosition(Position(10, 5));
    // Width 100 less 4 of margins and 20 for the spinner leaves 76; height 24 less 2 leaves 22.
    // The spinner keeps the full height of 24 and starts at 10 + 100 - 2 - 20 = 88.
    EXPECT_EQ(log().of("n"), (Lines{"setSize 76x22", "setPosition 12,6"}));
    EXPECT_EQ(log().of("s"), (Lines{"setSize 20x24", "setPosition 88,6"}));

    log().setSizes("n", Dimension(30, 18), Dimension(60, 18));
    log().setSizes("s", Dimension(20, 0), Dimension(20, 0));
    // The text's 30, the spinner's 20 and 4 of margins make 54; the preferred 60 makes 84 the same
    // way. The height is 18 plus 2.
    EXPECT_EQ(box->getMinimumSize(), Dimension(54, 20));
    EXPECT_EQ(box->getPreferredSize(), Dimension(84, 20));

    // Hidden, the spinner takes no room and is not placed.
    box->hideSpinnerOnly(true);
    log().clear();
    box->setActualSize(Dimension(100, 24));
    box->setPosition(Position(10, 5));
    box->show();
    // The text regains the spinner's 20, so 100 - 4 = 96. Although the whole box is shown, the
    // spinner's one call after the clear is hide.
    EXPECT_EQ(log().of("n"), (Lines{"setSize 96x22", "setPosition 12,6", "show"}));
    EXPECT_EQ(log().of("s"), (Lines{"hide"}));
    EXPECT_EQ(box->getMinimumSize(), Dimension(34, 20));
}

TEST_F(NumericBoxes, TheSpinnerIsASiblingOfTheTextControl) {
    SmartPtr<FloatTextBox> box = decimalBox(1, 1, 0, 10, 0);
    box->getSpinner()->setId(L"s");
    const Lines creates = log().texts([](const QvTesting::PeerCall& c) { return c.op == "create"; });
    // The form, the text control and the spinner, in the order their peers are created.
    ASSERT_EQ(creates.size(), 3u);
    EXPECT_EQ(creates[1], "n TextBox create parent=form");
    // The part before the first space is cut off, so the check does not depend on the id the
    // spinner is logged under.
    EXPECT_EQ(creates[2].substr(creates[2].find(' ')), " Spinner create parent=form");
    // The spinner's peer has the form's peer as parent, yet the form widget counts one child, the
    // text box.
    EXPECT_EQ(parent_->getChildren().size(), 1u);
    EXPECT_EQ(box->getSpinner()->getOrientation(), Orientation::Vertical);
}

} // namespace
