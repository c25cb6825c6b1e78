/*
 * Checks how the range widgets bound their values, what they pass to their peers and when they
 * raise onChange. A progress bar throws on a value outside its range, while a scroll bar clamps
 * positions and saturates its steps. Scroll bar and slider both write a scrolled position back to
 * the peer, but only the scroll bar raises onChange for it. A spinner keeps range, step and
 * position to itself and tells the peer its orientation. Most tests place a widget under a short
 * id, act on it and compare the peer calls logged under that id.
 */
#include "core/Exception.h"
#include "sdk/tests/support/TextWidgets.h"
#include "ui/components/range/ProgressBar.h"
#include "ui/components/range/ScrollBar.h"
#include "ui/components/range/Slider.h"
#include "ui/components/range/Spinner.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::Hook;
using QvTesting::RecordingScrollBarPeer;
using QvTesting::RecordingSliderPeer;
using QvTesting::RecordingSpinnerPeer;
using QvTesting::Scroll;

namespace {

// The largest 64-bit position, 18446744073709551615. Adding any step to a position near it would
// wrap round to a small number.
constexpr uint64_t kTop = std::numeric_limits<uint64_t>::max();

class RangeWidgets : public QvTesting::TextWidgetTest {};

TEST_F(RangeWidgets, AProgressBarRefusesValuesOutsideItsRange) {
    SmartPtr<ProgressBar> bar = placed(SmartPtr<ProgressBar>(new ProgressBar(toolkit, 0, 100)), "p");
    try {
        // The refused value must not reach the peer: the calls compared below go straight from the
        // 0 shown at realising to 40.
        bar->setValue(101);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), "Progress Bar Exception");
        EXPECT_EQ(e.msg(), "Value out of range: val = 101 min = 0 max = 100");
    }
    bar->setValue(40);
    EXPECT_EQ(calls("p"), (Lines{"setValue 0", "setValue 40"}));

    // Without a range any value is taken and none is shown.
    SmartPtr<ProgressBar> marquee = placed(SmartPtr<ProgressBar>(new ProgressBar(toolkit)), "m");
    marquee->setValue(-7);
    marquee->setValue(1000000);
    EXPECT_EQ(calls("m"), Lines{});
    // A bar built without a range reports -1 as its minimum, although it accepts values below
    // that, such as the -7 above.
    EXPECT_EQ(marquee->getMin(), -1);
}

TEST_F(RangeWidgets, AProgressBarRealisesShowingItsStartWhateverWasRefused) {
    SmartPtr<ProgressBar> bar = placed(SmartPtr<ProgressBar>(new ProgressBar(toolkit, 1, 10)), "p");
    EXPECT_EQ(calls("p"), (Lines{"setValue 1"}));

    // The value is refused before the bar has a peer. Realising must still succeed afterwards, and
    // here it sends no setValue at all, unlike the bar above, which shows its minimum of 1.
    SmartPtr<ProgressBar> refused(new ProgressBar(toolkit, 1, 10));
    EXPECT_THROW(refused->setValue(11), Exception);
    EXPECT_NO_THROW(placed(refused, "r"));
    EXPECT_EQ(calls("r"), Lines{});
    // With a minimum of 10 and a maximum of 1 no value is in range, so realising must not trip
    // over the bar's own range check.
    SmartPtr<ProgressBar> empty(new ProgressBar(toolkit, 10, 1));
    EXPECT_NO_THROW(placed(empty, "e"));
}

TEST_F(RangeWidgets, PositionsClampAndStepsSaturate) {
    struct Case {
        uint64_t min, max, inc, pos;
        const char* action; // "inc", "dec" or a position for setPos
        uint64_t after;
    };
    // Steps are clamped after the move: 95 plus 10 would be 105 and gives 100, and 25 minus 10
    // would be 15 and gives 20. An increment of kTop added to 3 would wrap to 2, so the sum has to
    // be checked before it is used.
    const Case cases[] = {
        {0, 100, 1, 0, "150", 100},
        {0, 100, 10, 0, "dec", 0},
        {0, 100, 10, 95, "inc", 100},
        {20, 100, 10, 25, "dec", 20},
        {20, 100, 10, 30, "dec", 20},
        {20, 100, 10, 5, "0", 20},
        {0, kTop, 10, kTop - 5, "inc", kTop}, // would wrap to 4
        {0, 100, kTop, 3, "inc", 100},        // an increment of -1
        {50, 10, 1, 0, "30", 50},             // min above max yields min
    };
    for (const Case& c : cases) {
        // The bars are never realised, so this covers the position arithmetic alone, without a
        // peer.
        SmartPtr<ScrollBar> bar(new ScrollBar(toolkit, c.min, c.max, c.inc, c.pos));
        const std::string action = c.action;
        if (action == "inc")
            bar->inc();
        else if (action == "dec")
            bar->dec();
        else
            bar->setPos(std::stoull(action));
        EXPECT_EQ(bar->getPos(), c.after)
            << c.min << ".." << c.max << " step " << c.inc << " at " << c.pos << " " << action;
    }
}

TEST_F(RangeWidgets, ScrollBarAttributesWidenTheirIntsAndClickRaisesOnChange) {
    SmartPtr<ScrollBar> bar = placed(SmartPtr<ScrollBar>(new ScrollBar(toolkit)), "b");
    int changes = 0;
    Hook<EventArg<ScrollBar>> changed([&](EventArg<ScrollBar> a) {
        EXPECT_EQ(&a.getSender(), bar.get());
        ++changes;
    });
    changed.listen(bar->onChange);
    // Drops the calls made while realising, so that the list compared at the end holds only what
    // the attributes caused.
    log().clear();

    // The text is read as a signed number and then widened to 64 bits, so -1 becomes the largest
    // position and is clamped to the default maximum of 100.
    bar->setAttribute(L"value", L"-1");
    EXPECT_EQ(bar->getAttribute(L"value"), L"100");
    // The same widening applies to the maximum, but nothing clamps it, so the range now ends at
    // the 64-bit limit.
    bar->setAttribute(L"max", L"-1");
    EXPECT_EQ(bar->getAttribute(L"max"), L"18446744073709551615");
    bar->setAttribute(L"min", L"7");
    bar->setAttribute(L"increment", L"5");
    EXPECT_EQ(bar->getAttribute(L"min") + L" " + bar->getAttribute(L"increment"), L"7 5");
    // Raises onChange as a user action would, without moving the position: the peer calls below
    // contain nothing for it.
    bar->setAttribute(L"click", L"");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(calls("b"), (Lines{"setPos 100", "setMax 18446744073709551615", "setMin 7", "setInc 5"}));
    // An unknown attribute name throws instead of being ignored.
    EXPECT_THROW(bar->setAttribute(L"colour", L"x"), Exception);
}

TEST_F(RangeWidgets, ScrollActionsMoveTheModelAndOnlyTheScrollBarRaisesOnChange) {
    SmartPtr<ScrollBar> bar = placed(SmartPtr<ScrollBar>(new ScrollBar(toolkit, 0, 100, 10, 50)), "b");
    SmartPtr<Slider> slider = placed(SmartPtr<Slider>(new Slider(toolkit, 0, 100, 10, 50)), "s");
    int barChanges = 0, sliderChanges = 0;
    Hook<EventArg<ScrollBar>> barHook([&](EventArg<ScrollBar>) { ++barChanges; });
    Hook<EventArg<Slider>> sliderHook([&](EventArg<Slider>) { ++sliderChanges; });
    barHook.listen(bar->onChange);
    sliderHook.listen(slider->onChange);
    log().clear();

    // Both widgets start at 50 with a step of 10. LineDown gives 60 and the two PageUp actions
    // give 50 and 40, so a page moves no further than a line.
    for (Scroll action : {Scroll::LineDown, Scroll::PageUp, Scroll::PageUp}) {
        peerOf<RecordingScrollBarPeer>(*bar).scroll(action);
        peerOf<RecordingSliderPeer>(*slider).scroll(action);
    }
    // A thumb position is clamped like any other: 500 becomes 100, the bar's maximum.
    peerOf<RecordingScrollBarPeer>(*bar).scroll(Scroll::Thumb, 500);
    peerOf<RecordingSliderPeer>(*slider).scroll(Scroll::Thumb, 70);
    EXPECT_EQ(calls("b"), (Lines{"setPos 60", "setPos 50", "setPos 40", "setPos 100"}));
    EXPECT_EQ(calls("s"), (Lines{"setPos 60", "setPos 50", "setPos 40", "setPos 70"}));
    // One signal for each of the four actions; the slider went through four as well and raised
    // none.
    EXPECT_EQ(barChanges, 4);
    EXPECT_EQ(sliderChanges, 0);
}

TEST_F(RangeWidgets, ASpinnerTellsItsPeerOnlyTheOrientation) {
    SmartPtr<Spinner> spinner = placed(SmartPtr<Spinner>(new Spinner(toolkit)), "sp");
    Lines presses;
    Hook<SpinnerEventArg> pressed([&](SpinnerEventArg a) {
        // Reads the position from the sender while the signal is running, which shows that the
        // spinner has moved before its slots are called.
        presses.push_back(std::to_string(a.delta) + "@" + std::to_string(a.getSender().getPos()));
    });
    pressed.listen(spinner->onChange);
    log().clear();

    spinner->setMax(5);
    spinner->setMin(1);
    spinner->setInc(2);
    spinner->setPos(4);
    spinner->setOrientation(Orientation::Vertical);
    // The four setters before the orientation reach no peer, so the widget itself has to do the
    // clamping and stepping.
    EXPECT_EQ(calls("sp"), (Lines{"setOrientation vertical"}));
    RecordingSpinnerPeer& peer = peerOf<RecordingSpinnerPeer>(*spinner);
    peer.press(1);
    peer.press(0);
    peer.press(-3);
    // The delta is reported as pressed, but only its sign steers the move, by one increment of 2.
    // From 4, a press of 1 would give 6 and is clamped to 5; a press of -3 gives 3. A press of 0
    // at 5 still raises the signal.
    EXPECT_EQ(presses, (Lines{"1@5", "0@5", "-3@3"}));
}

} // namespace
