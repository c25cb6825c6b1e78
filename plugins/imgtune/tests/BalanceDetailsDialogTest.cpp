// The colour balance details dialog opened from the settings dialog's details button by a
// scripted user on the Win32 peers: the boxes a model shows, the spinner-only boxes, the range
// step buttons, restore, OK into the working copy and the settings, a second opening, Cancel.
#include "tests/fixture/SettingsDialogFixture.h"

#include "ui/components/text/IntegerTextBox.h"
#include "ui/components/text/SpinnerTextBox.h"

#include <gtest/gtest.h>

using namespace Qvist;
using QvTesting::Values;

namespace {

// Each name is both the id of a box in the details dialog and the key of its value in the model,
// so boxes() and modelRanges() give maps that can be compared directly. The colour prefix matters
// too: ranges() sorts the names by it.
const char* const kRangeBoxes[] = {"CyanLow",    "CyanMid",    "CyanHigh",  "MagentaLow", "MagentaMid", "MagentaHigh",
                                   "YellowLow",  "YellowMid",  "YellowHigh", "BlackLow",  "BlackMid",   "BlackHigh"};

class BalanceDetailsDialog : public QvTesting::SettingsDialogFixture {
protected:
    // Looked up afresh on each call, so the result also tells whether the dialog is open: visit()
    // asserts it before a step, and the first test expects it empty after OK.
    SmartPtr<XUL::GUI> details() const { return dialog()->findSubDialog(kDetailsDocument); }
    // Dereferences details() without a check, so the dialog must be open; steps passed through
    // visit() have that asserted for them.
    template <class W = XUL::Visible> SmartPtr<W> inDetails(const char* id) const {
        return SmartPtr<W>(details()->findComponent(widen(std::string(id))));
    }
    // "E" enabled, "D" disabled, "-" hidden; a range box whose spinner alone works is "S".
    std::string detailState(const char* id) const {
        // The order of the tests decides the letter: a missing control gives "?", a hidden one "-"
        // whatever its enabled state, and only a visible, disabled one gets as far as the spinner
        // test. Each id adds one character, so a string of states lines up with its list of ids.
        SmartPtr<XUL::Visible> control = inDetails(id);
        if (!control)
            return "?";
        if (!control->isVisible())
            return "-";
        if (control->isEnabled())
            return "E";
        // A disabled control that is no spinner box, such as a label, leaves this pointer empty
        // and counts as "D".
        SmartPtr<XUL::SpinnerTextBox> box(control);
        return box && box->getSpinner()->isEnabled() ? "S" : "D";
    }
    // Pumps right after the click, so that a boxes() call on the next line reads the values the
    // click produced.
    void clickDetails(const char* id) const {
        QvPlatform::Windows::click(windowOf(*inDetails(id)));
        QvPlatform::Windows::pump();
    }
    // The twelve boxes as their texts.
    Values boxes() const {
        Values out;
        for (const char* id : kRangeBoxes)
            out[id] = narrow(inDetails<XUL::TextBox>(id)->getValue());
        return out;
    }
    // Reads the model and not the dialog, so it can be called once the details are closed.
    Values modelRanges() const {
        Values out;
        for (const char* id : kRangeBoxes)
            out[id] = model(id);
        return out;
    }
    static Values ranges(const std::string& cyan, const std::string& magenta, const std::string& yellow,
                         const std::string& black) {
        Values out;
        // rfind with position 0 is a prefix test: "MagentaMid" takes the magenta text, and a name
        // with none of the three prefixes takes the black one.
        for (const char* id : kRangeBoxes) {
            const std::string name = id;
            out[id] = name.rfind("Cyan", 0) == 0      ? cyan
                      : name.rfind("Magenta", 0) == 0 ? magenta
                      : name.rfind("Yellow", 0) == 0  ? yellow
                                                      : black;
        }
        return out;
    }
    void pressDetails(bool ok) const {
        SmartPtr<XUL::SubDialog> root = details()->getRoot();
        // Posted, not sent: the call returns before the button acts, so the current step can
        // finish first. What the button leads to has to be checked in a later step.
        PostMessageW(windowOf(ok ? *root->getOKButton() : *root->getCancelButton()), BM_CLICK, 0, 0);
    }
    // In the settings dialog: details by density range on, then the details button.
    std::vector<Step> openDetails() {
        // The lambdas use nothing but the fixture itself, so they stay valid after this function
        // returns. Ticking the box and clicking the button are separate steps.
        return {[&] {
                    page(L"tab_iqbalance");
                    // Clicked only while off: at a second opening in the same settings dialog the
                    // box is already ticked, and another click would clear it.
                    if (!checked(L"ColourBalanceDetail"))
                        click(L"ColourBalanceDetail");
                },
                [&] { click(L"ColourBalanceDetailEdit"); }};
    }
    // Joins three runs of steps: opening the details, the steps inside them, each guarded, and the
    // steps after they close. A caller's last inner step therefore has to press OK or Cancel.
    std::vector<Step> visit(std::vector<Step> inDetailsSteps, std::vector<Step> after) {
        std::vector<Step> steps = openDetails();
        // Each step is captured by value, because the parameter vector is gone by the time the
        // steps run.
        for (Step& step : inDetailsSteps)
            steps.push_back([this, step] {
                // A failed assertion leaves just this lambda, so the wrapped step is skipped
                // instead of dereferencing an empty details().
                ASSERT_TRUE(details()) << "the details dialog is not open";
                step();
            });
        for (Step& step : after)
            steps.push_back(step);
        return steps;
    }
};

TEST_F(BalanceDetailsDialog, AColourModelShowsEveryBoxAndOkAppliesAllTwelve) {
    openHost();
    Property& general = plugin->profileNode(L"General");
    general["CyanMid"] = "2";
    // With the entry removed, BlackHigh tests the fallback to 0, while CyanMid at 2 shows that
    // stored values are read.
    general.remove("BlackHigh");
    // Filled by reference from the steps while openDialog runs, and compared after it has
    // returned.
    Values opened, typed, stepped;
    std::string spacers;
    openDialog(L"General", visit({[&] {
                                      opened = boxes();
                                      for (const char* id : {"color_img_spacer", "mono_img_spacer", "mono_low_spacer",
                                                             "lbl_iqbd_cyan", "img_balancedetail_cyan", "CyanLow"})
                                          spacers += detailState(id);
                                      QvPlatform::Windows::click(windowOf(*inDetails("MagentaMid")));
                                      QvPlatform::Windows::typeText(L"3");
                                      QvPlatform::Windows::pump();
                                      typed = boxes();
                                      clickDetails("incLow");
                                      clickDetails("incHigh");
                                      clickDetails("decMedium");
                                      stepped = boxes();
                                      pressDetails(true);
                                  }},
                                 {[&] {
                                      EXPECT_FALSE(details()) << "OK closes the details";
                                      pressSheet(IDCANCEL);
                                  }}));
    Values expectedOpen = ranges("0", "0", "0", "0");
    expectedOpen["CyanMid"] = "2";
    EXPECT_EQ(opened, expectedOpen) << "a missing entry shows 0";
    // In the order of the ids: the colour spacer is enabled, the two mono spacers are hidden, the
    // cyan label and image are enabled, and CyanLow works by its spinner alone.
    EXPECT_EQ(spacers, "E--EES");
    EXPECT_EQ(typed, expectedOpen) << "no box takes typed text";
    // One click each on incLow and incHigh takes those boxes from 0 to 1, and decMedium takes the
    // middle ones from 0 to -1.
    Values expectedStep = ranges("1", "1", "1", "1");
    for (const char* mid : {"CyanMid", "MagentaMid", "YellowMid", "BlackMid"})
        expectedStep[mid] = "-1";
    // CyanMid started at 2, so the same step down leaves it at 1.
    expectedStep["CyanMid"] = "1";
    EXPECT_EQ(stepped, expectedStep);
}

TEST_F(BalanceDetailsDialog, OkWritesTheWorkingCopyAndTheSettingsAndASecondOpeningShowsThem) {
    openHost();
    Values second, afterCancel;
    Values modelAfterOk;
    // A lambda called on the spot joins two visits into one list, so both openings happen within a
    // single settings dialog and share its working copy.
    openDialog(L"General", [&] {
        std::vector<Step> steps = visit({[&] {
                                             clickDetails("incLow");
                                             clickDetails("incLow");
                                             pressDetails(true);
                                         }},
                                        {[&] { modelAfterOk = modelRanges(); }});
        for (Step& step : visit({[&] {
                                     second = boxes();
                                     // Would take the high boxes from 0 to -1; after Cancel the
                                     // model is expected to hold 0 there still.
                                     clickDetails("decHigh");
                                     pressDetails(false);
                                 }},
                                {[&] {
                                     afterCancel = modelRanges();
                                     pressSheet(IDOK);
                                 }}))
            steps.push_back(step);
        return steps;
    }());
    Values confirmed = ranges("0", "0", "0", "0");
    // Two clicks on incLow take each low box from 0 to 2.
    for (const char* low : {"CyanLow", "MagentaLow", "YellowLow", "BlackLow"})
        confirmed[low] = "2";
    EXPECT_EQ(modelAfterOk, confirmed);
    EXPECT_EQ(second, confirmed) << "the second opening shows the confirmed values";
    EXPECT_EQ(afterCancel, confirmed) << "Cancel changes nothing";
    EXPECT_EQ(settingText(plugin->profileNode(L"General")["BlackLow"]), "2") << "OK of the dialog writes them back";
}

TEST_F(BalanceDetailsDialog, RestoreShowsTheDefaultsOfTheProfileTheSourceNames) {
    openHost();
    Property& photo = plugin->profileNode(L"Photograph");
    photo = PropertyValue("Photograph");
    photo["YellowHigh"] = "3";
    Values opened, restored;
    openDialog(L"Photograph", visit({[&] {
                                         opened = boxes();
                                         // Moves the middle boxes off 0 as well, so restore has to
                                         // undo a fresh change besides the stored YellowHigh of 3.
                                         clickDetails("incMedium");
                                         clickDetails("but_iqbd_restoredefaults");
                                         restored = boxes();
                                         pressDetails(false);
                                     }},
                                    {[&] { pressSheet(IDCANCEL); }}));
    EXPECT_EQ(opened.at("YellowHigh"), "3");
    EXPECT_EQ(restored, ranges("0", "0", "0", "0"));
}

TEST_F(BalanceDetailsDialog, BlackAndWhiteLeavesOnlyTheBlackBoxesToChange) {
    openHost({{"Color", "Black-White"}});
    Values stepped;
    std::string states;
    openDialog(L"General", visit({[&] {
                                      for (const char* id : {"CyanLow", "YellowHigh", "BlackLow", "lbl_iqbd_cyan",
                                                             "lbl_iqbd_black", "color_range_spacer"})
                                          states += detailState(id);
                                      // In colour this button steps all four low boxes; here
                                      // BlackLow alone is expected to go from 0 to 1.
                                      clickDetails("incLow");
                                      stepped = boxes();
                                      pressDetails(false);
                                  }},
                                 {[&] { pressSheet(IDCANCEL); }}));
    // CyanLow, YellowHigh and the cyan label are disabled but visible, BlackLow works by its
    // spinner, and the black label and the colour spacer are enabled.
    EXPECT_EQ(states, "DDSDEE");
    Values expected = ranges("0", "0", "0", "0");
    expected["BlackLow"] = "1";
    EXPECT_EQ(stepped, expected);
}

TEST_F(BalanceDetailsDialog, AMonochromeModelShowsOnlyTheBlackBoxes) {
    openHost({{"MonochromeModel", "True"}});
    plugin->monochromeModel = true;
    loadShippedProfiles(packageEntry("monochrome_iq.xml"));
    std::string states;
    openDialog(L"General_Mono", {[&] {
                                     if (!checked(L"ColourBalanceDetail"))
                                         click(L"ColourBalanceDetail");
                                 },
                                 [&] { click(L"ColourBalanceDetailEdit"); },
                                 [&] {
                                     // These steps bypass visit(), so the guard against an
                                     // unopened dialog is repeated before inDetails() is used.
                                     ASSERT_TRUE(details());
                                     for (const char* id :
                                          {"CyanLow", "MagentaMid", "YellowHigh", "BlackLow", "BlackMid", "BlackHigh",
                                           "lbl_iqbd_cyan", "lbl_cyan_range", "img_balancedetail_yellow",
                                           "mono_img_spacer", "mono_low_spacer", "mono_range_spacer",
                                           "color_img_spacer", "color_range_spacer"})
                                         states += detailState(id);
                                     pressDetails(false);
                                 },
                                 [&] { pressMono(false); }});
    // Fourteen ids in groups: three colour boxes hidden, three black boxes with working spinners,
    // the cyan labels and yellow image hidden, three mono spacers enabled, two colour spacers
    // hidden.
    EXPECT_EQ(states, "---SSS---EEE--");
}

} // namespace
