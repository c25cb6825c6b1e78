// The custom margins dialog opened from the Finishing page's button by a scripted user: the
// region's unit, the least margin and the extended print area with its confirmation, the gutter
// and shift pictures, the image shift typing rule, which commits reach the model, no gutter,
// and Cancel taking the visit back.
#include "tests/fixture/FinishingDialogFixture.h"

#include "ui/components/Toolkit.h"
#include "ui/components/statics/StaticImage.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kDialog = L"chrome://base/content/dlg_margin.xul";
const wchar_t* const kConfirmation = L"chrome://base/content/dlg_confirmcustommargin.xul";
const wchar_t* const kMargins[] = {L"CustomMarginLeft", L"CustomMarginRight", L"CustomMarginTop",
                                   L"CustomMarginBottom"};
const wchar_t* const kMarginRanges[] = {L"txt_MarginLeft", L"txt_MarginRight", L"txt_MarginTop",
                                        L"txt_MarginBottom"};

class MarginsDialog : public QvTesting::FinishingDialogFixture {
protected:
    MarginsDialog() : FinishingDialogFixture(kDialog, L"btn_FnshCustomMargin") {}
    void SetUp() override {
        FinishingDialogFixture::SetUp();
        host->getConfig()["orvelle.enhance.minimumvoid"] = "true";
    }
    // Custom margins on, so the page's button is alive, and the model's values as given.
    Action margins(std::map<std::string, std::string> values = {}) {
        return [this, values] {
            change("CustomMargin", "CustomMargin");
            for (const auto& [feature, value] : values)
                modelValues()[feature] = value;
        };
    }
    bool shows(const wchar_t* image, const char* file) {
        SmartPtr<Image> expected =
            host->getToolkit()->loadImage(L"chrome://base/content/bitmaps/" + widen(std::string(file)));
        return expected && in<XUL::StaticImage>(image)->getImage().get() == expected.get();
    }
    std::wstring minimumOf(const wchar_t* box) { return in<XUL::FloatTextBox>(box)->getAttribute(L"min"); }
    // The spinner's arrows glued to the box: its next window.
    HWND arrowsOf(const wchar_t* box) { return GetWindow(windowIn(box), GW_HWNDNEXT); }
};

TEST_F(MarginsDialog, TheRegionsUnitIsTakenAndTheFieldsShowIt) {
    for (const LANGID language : {kNorthAmerica, kInternational}) {
        SCOPED_TRACE(language);
        freshHostIn(language);
        const bool inches = language == kNorthAmerica;
        runVisits({visit(
            margins({{"CustomMarginUnit", "RegionUnit"},
                     {"CustomMarginTop", "25400"},
                     {"ExtendPrintArea", "False"},
                     {"GutterOffset", "12700"},
                     {"ImageShiftVertical", "-25400"}}),
            {[&] {
                 EXPECT_EQ(model("CustomMarginUnit"), inches ? "INCH" : "MM");
                 EXPECT_TRUE(checked(inches ? L"inch" : L"mm"));
                 EXPECT_EQ(shown(L"CustomMarginTop"), inches ? L"1.00" : L"25.4");
                 EXPECT_EQ(shown(L"GutterOffset"), inches ? L"0.50" : L"12.7");
                 EXPECT_EQ(shown(L"ImageShiftVertical"), inches ? L"-1.00" : L"-25.4");
                 EXPECT_EQ(rangeText(L"txt_MarginTop"), inches ? L"$IDS_STT_INCH;" : L"$IDS_STT_MM;");
                 EXPECT_EQ(rangeText(L"txt_GutterOffset"), inches ? L"$IDS_GO_INCH;" : L"$IDS_GO_MM;");
                 EXPECT_EQ(rangeText(L"txt_ImageShiftVertical"), inches ? L"$IDS_IS_INCH;" : L"$IDS_IS_MM;");
                 // The other unit's button switches every field.
                 Win::click(windowIn(inches ? L"mm" : L"inch"));
             },
             [&] {
                 EXPECT_EQ(model("CustomMarginUnit"), inches ? "MM" : "INCH");
                 EXPECT_EQ(shown(L"CustomMarginTop"), inches ? L"25.4" : L"1.00");
                 EXPECT_EQ(in<XUL::FloatTextBox>(L"ImageShiftVertical")->getAttribute(L"min"),
                           inches ? L"-100" : L"-3.94");
                 press(true);
             }})});
    }
}

// Below the least margin a margin is lifted to 4.2 mm when the unit is applied; the field shows
// the least value of its unit.
TEST_F(MarginsDialog, AMarginBelowTheLeastIsLiftedUnlessThePrintAreaIsExtended) {
    struct Case {
        const char* unit;
        const char* extended;
        const char* stored;
        const wchar_t* shown;
        const wchar_t* minimum;
        const wchar_t* range;
    };
    const Case cases[] = {
        {"MM", "False", "4200", L"4.2", L"4.2", L"$IDS_STT_MM;"},
        {"INCH", "False", "4200", L"0.17", L"0.17", L"$IDS_STT_INCH;"},
        {"MM", "True", "3000", L"3.0", L"0", L"$IDS_STT_EXTEND_MM;"},
        {"INCH", "True", "3000", L"0.12", L"0", L"$IDS_STT_EXTEND_INCH;"},
    };
    std::vector<std::vector<Step>> visits;
    for (const Case& c : cases)
        visits.push_back(visit(margins({{"CustomMarginUnit", c.unit},
                                        {"ExtendPrintArea", c.extended},
                                        {"CustomMarginLeft", "3000"},
                                        {"CustomMarginRight", "3000"},
                                        {"CustomMarginTop", "3000"},
                                        {"CustomMarginBottom", "3000"}}),
                               {[this, &c] {
                                   SCOPED_TRACE(std::string(c.unit) + " extended " + c.extended);
                                   for (size_t i = 0; i < 4; ++i) {
                                       EXPECT_EQ(model(narrow(kMargins[i]).c_str()), c.stored);
                                       EXPECT_EQ(shown(kMargins[i]), c.shown);
                                       EXPECT_EQ(minimumOf(kMargins[i]), c.minimum);
                                       EXPECT_EQ(rangeText(kMarginRanges[i]), c.range);
                                   }
                                   EXPECT_EQ(checked(L"ExtendPrintArea"), std::string(c.extended) == "True");
                                   press(true);
                               }}));
    runVisits(visits);
}

// Ticking the extended print area lowers the least margins and asks for a confirmation;
// unticking lifts what is below 4.2 mm again.
TEST_F(MarginsDialog, TheExtendedPrintAreaIsConfirmedAndUntickingLiftsTheMargins) {
    int confirmations = 0;
    std::vector<Step> steps = visit(
        margins({{"CustomMarginUnit", "MM"}, {"ExtendPrintArea", "False"}, {"CustomMarginLeft", "5000"}}),
        {[this] { Win::click(windowIn(L"ExtendPrintArea")); }});
    steps.push_back([&](const Win::LoopTurn& turn) {
        SmartPtr<XUL::GUI> confirmation = dialog()->findSubDialog(kConfirmation);
        ASSERT_TRUE(confirmation) << "no confirmation";
        SmartPtr<XUL::SubDialog> root = confirmation->getRoot();
        ASSERT_EQ(windowOf(*root), turn.window);
        ++confirmations;
        Win::click(windowOf(*root->getOKButton()));
    });
    steps.push_back([this](const Win::LoopTurn&) {
        EXPECT_EQ(model("ExtendPrintArea"), "True");
        EXPECT_EQ(minimumOf(L"CustomMarginRight"), L"0");
        EXPECT_EQ(rangeText(L"txt_MarginRight"), L"$IDS_STT_EXTEND_MM;");
        type(L"CustomMarginRight", L"2");
    });
    steps.push_back([this](const Win::LoopTurn&) {
        focus(L"CustomMarginTop");
        EXPECT_EQ(model("CustomMarginRight"), "2000");
        Win::click(windowIn(L"ExtendPrintArea"));
    });
    steps.push_back([this](const Win::LoopTurn& turn) {
        ASSERT_EQ(windowOf(*dialog()->getRoot()), turn.window) << "unticking asks nothing";
        EXPECT_EQ(model("ExtendPrintArea"), "False");
        EXPECT_EQ(model("CustomMarginRight"), "4200");
        EXPECT_EQ(model("CustomMarginLeft"), "5000");
        EXPECT_EQ(minimumOf(L"CustomMarginRight"), L"4.2");
        EXPECT_EQ(rangeText(L"txt_MarginRight"), L"$IDS_STT_MM;");
        press(true);
    });
    runVisits({steps}, [this] { EXPECT_EQ(model("CustomMarginRight"), "4200"); });
    EXPECT_EQ(confirmations, 1);
}

TEST_F(MarginsDialog, WithoutTheMinimumVoidSettingTheExtendedPrintAreaIsHidden) {
    host->getConfig()["orvelle.enhance.minimumvoid"] = "false";
    runVisits({visit(margins({{"CustomMarginUnit", "MM"}, {"ExtendPrintArea", "False"}}), {[this] {
                         EXPECT_FALSE(in(L"ExtendPrintArea")->isVisible());
                         press(true);
                     }})},
              [this] { EXPECT_EQ(model("ExtendPrintArea"), "False"); });
}

TEST_F(MarginsDialog, ThePicturesFollowTheGutterAndTheShifts) {
    struct Case {
        std::map<std::string, std::string> values;
        const char* gutter;
        const char* horizontal;
        const char* vertical;
        const char* position;
    };
    const std::vector<Case> cases = {
        {{{"GutterOffset", "0"}, {"GutterPosition", "GutterTop"}, {"GutterEffect", "AutoReduction"}},
         "GIPre_None.bmp",
         "red.bmp",
         "red.bmp",
         "3106_GT.bmp"},
        {{{"GutterOffset", "1"}, {"GutterPosition", "GutterTop"}, {"GutterEffect", "AutoReduction"}},
         "GIPre_AR_T.bmp",
         "red.bmp",
         "red.bmp",
         "3106_GT.bmp"},
        {{{"GutterOffset", "5000"},
          {"GutterPosition", "GutterLeft"},
          {"GutterEffect", "ParallelShift"},
          {"ImageShiftHorizontal", "-2000"},
          {"ImageShiftVertical", "3000"}},
         "GIPre_PS_L.bmp",
         "GIPre_H_Minus.bmp",
         "GIPre_V_Plus.bmp",
         "3106_GL.bmp"},
        {{{"GutterOffset", "5000"},
          {"GutterPosition", "GutterRight"},
          {"ImageShiftHorizontal", "2000"},
          {"ImageShiftVertical", "-3000"}},
         "GIPre_PS_R.bmp",
         "GIPre_H_Plus.bmp",
         "GIPre_V_Minus.bmp",
         "3106_GR.bmp"},
        {{{"GutterOffset", "5000"}, {"GutterPosition", "GutterBottom"}, {"GutterEffect", "AutoReduction"}},
         "GIPre_AR_B.bmp",
         "red.bmp",
         "red.bmp",
         "3106_GB.bmp"},
    };
    std::vector<std::vector<Step>> visits;
    for (const Case& c : cases) {
        std::map<std::string, std::string> values = {{"CustomMarginUnit", "MM"},
                                                     {"Gutter", "Gutter"},
                                                     {"GutterEffect", "ParallelShift"},
                                                     {"ImageShiftHorizontal", "0"},
                                                     {"ImageShiftVertical", "0"}};
        for (const auto& [feature, value] : c.values)
            values[feature] = value;
        visits.push_back(visit(margins(values), {[this, &c] {
                                   SCOPED_TRACE(c.gutter);
                                   EXPECT_TRUE(shows(L"imgGutterPreview", c.gutter));
                                   EXPECT_TRUE(shows(L"imgShiftHPreview", c.horizontal));
                                   EXPECT_TRUE(shows(L"imgShiftVPreview", c.vertical));
                                   EXPECT_TRUE(shows(L"imgGutterPosition", c.position));
                                   EXPECT_EQ(narrow(selectedId(L"GutterPosition")),
                                             c.values.at("GutterPosition"));
                                   press(false);
                               }}));
    }
    // The user's choices move the pictures at once.
    visits.push_back(visit(
        margins({{"CustomMarginUnit", "MM"},
                 {"Gutter", "Gutter"},
                 {"GutterOffset", "5000"},
                 {"GutterPosition", "GutterLeft"},
                 {"GutterEffect", "ParallelShift"}}),
        {[this] { Win::chooseComboRow(windowIn(L"GutterPosition"), rowOf(L"GutterPosition", L"GutterTop")); },
         [this] { Win::click(windowIn(L"AutoReduction")); },
         [this] {
             EXPECT_EQ(model("GutterPosition"), "GutterTop");
             EXPECT_EQ(model("GutterEffect"), "AutoReduction");
             EXPECT_TRUE(shows(L"imgGutterPreview", "GIPre_AR_T.bmp"));
             EXPECT_TRUE(shows(L"imgGutterPosition", "3106_GT.bmp"));
             press(true);
         }}));
    runVisits(visits);
}

// Below the least shift the last character goes; a text still below it is refused.
TEST_F(MarginsDialog, AnImageShiftBelowTheLeastLosesItsLastCharacterOrIsRefused) {
    runVisits(
        {visit(margins({{"CustomMarginUnit", "MM"}, {"Gutter", "Gutter"}, {"ImageShiftHorizontal", "0"}}),
               {[this] { type(L"ImageShiftHorizontal", L"-101"); },
                [this] {
                    EXPECT_EQ(shown(L"ImageShiftHorizontal"), L"-10");
                    // A paste of a number that stays too low without its last character.
                    HWND box = windowIn(L"ImageShiftHorizontal");
                    SendMessageW(box, EM_SETSEL, 0, -1);
                    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"-5000"));
                },
                [this] {
                    EXPECT_EQ(shown(L"ImageShiftHorizontal"), L"-10");
                    focus(L"ImageShiftVertical");
                    EXPECT_EQ(model("ImageShiftHorizontal"), "-10000");
                    press(true);
                }})});
}

// A left margin the user only passes through keeps its value, however its field rounds it; the
// spinner's step is a change of its own. The other fields apply every commit.
TEST_F(MarginsDialog, ALeftMarginCommitAppliesOnlyAfterTypingOrASpinnerStep) {
    runVisits({visit(margins({{"CustomMarginUnit", "INCH"},
                              {"ExtendPrintArea", "False"},
                              {"CustomMarginLeft", "4200"},
                              {"CustomMarginRight", "4200"}}),
                     {[this] {
                          EXPECT_EQ(shown(L"CustomMarginLeft"), L"0.17");
                          focus(L"CustomMarginLeft");
                          focus(L"CustomMarginRight");
                          EXPECT_EQ(model("CustomMarginLeft"), "4200") << "passed through";
                          focus(L"CustomMarginTop");
                          EXPECT_EQ(model("CustomMarginRight"), "4318") << "0.17 inch";
                          Win::pressUpDown(arrowsOf(L"CustomMarginLeft"), true);
                      },
                      [this] {
                          EXPECT_EQ(shown(L"CustomMarginLeft"), L"0.18");
                          EXPECT_EQ(model("CustomMarginLeft"), "4572");
                          type(L"CustomMarginLeft", L"1");
                      },
                      [this] {
                          focus(L"CustomMarginBottom");
                          EXPECT_EQ(model("CustomMarginLeft"), "25400");
                          // Typing lets one commit through, not the next pass.
                          modelValues()["CustomMarginLeft"] = "4200";
                          focus(L"CustomMarginLeft");
                          focus(L"CustomMarginBottom");
                          EXPECT_EQ(model("CustomMarginLeft"), "4200");
                          press(true);
                      }})});
}

TEST_F(MarginsDialog, CancelTakesEveryEditBackAndTheFieldsCommitNoMore) {
    runVisits(
        {visit(margins({{"CustomMarginUnit", "MM"},
                        {"ExtendPrintArea", "False"},
                        {"CustomMarginTop", "10000"},
                        {"GutterOffset", "0"},
                        {"GutterEffect", "ParallelShift"}}),
               {[this] { type(L"CustomMarginTop", L"20"); }, [this] { type(L"GutterOffset", L"5"); },
                [this] { Win::click(windowIn(L"AutoReduction")); }, [this] { Win::click(windowIn(L"inch")); },
                [this] {
                    EXPECT_EQ(model("CustomMarginTop"), "20000");
                    EXPECT_EQ(model("GutterOffset"), "5000");
                    EXPECT_EQ(model("GutterEffect"), "AutoReduction");
                    EXPECT_EQ(model("CustomMarginUnit"), "INCH");
                    // Typed but not committed: the focus leaves as the dialog closes.
                    type(L"CustomMarginBottom", L"1");
                },
                [this] { press(false); }})},
        [this] {
            EXPECT_EQ(model("CustomMarginTop"), "10000");
            EXPECT_EQ(model("GutterOffset"), "0");
            EXPECT_EQ(model("GutterEffect"), "ParallelShift");
            EXPECT_EQ(model("CustomMarginUnit"), "MM");
            EXPECT_NE(model("CustomMarginBottom"), "25400");
        });
}

// What the dialog itself changed on opening, the region's unit resolved and a margin lifted to the
// least, goes back too: the rollback's own changes reach no handler.
TEST_F(MarginsDialog, CancelTakesBackTheUnitResolvedAndTheMarginLiftedOnOpening) {
    runVisits({visit(margins({{"CustomMarginUnit", "RegionUnit"},
                              {"ExtendPrintArea", "False"},
                              {"CustomMarginLeft", "3000"}}),
                     {[this] {
                         EXPECT_EQ(model("CustomMarginUnit"), "MM");
                         EXPECT_EQ(model("CustomMarginLeft"), "4200");
                         press(false);
                     }})},
              [this] {
                  EXPECT_EQ(model("CustomMarginUnit"), "RegionUnit");
                  EXPECT_EQ(model("CustomMarginLeft"), "3000");
              });
}

// Without a gutter its controls and the shift controls go grey and the shift previews away, for
// the rest of the visit.
TEST_F(MarginsDialog, NoGutterGreysItsControlsForTheVisit) {
    const wchar_t* const greyed[] = {
        L"GutterOffset",         L"GutterPosition",     L"ParallelShift",    L"AutoReduction",
        L"ImageShiftHorizontal", L"ImageShiftVertical", L"txt_GutterOffset", L"lblGutter",
        L"grpGutterImageShift",  L"lblPreview",         L"imgGutterPreview", L"imgShiftHPreview"};
    runVisits({visit(margins({{"CustomMarginUnit", "MM"}, {"Gutter", "Gutter"}}), {[&] {
                         for (const wchar_t* id : greyed)
                             EXPECT_TRUE(enabled(id)) << narrow(id);
                         change("Gutter", "None");
                         for (const wchar_t* id : greyed)
                             EXPECT_FALSE(enabled(id)) << narrow(id);
                         EXPECT_FALSE(in(L"imgShiftHPreview")->isVisible());
                         EXPECT_FALSE(in(L"imgShiftVPreview")->isVisible());
                         EXPECT_TRUE(in(L"imgGutterPreview")->isVisible());
                         change("Gutter", "Gutter");
                         EXPECT_FALSE(enabled(L"GutterOffset")) << "for the rest of the visit";
                         EXPECT_TRUE(enabled(L"CustomMarginLeft"));
                         press(false);
                     }})});
}

TEST_F(MarginsDialog, TheDefaultButtonRestoresTheMargins) {
    PropertyManager defaults;
    defaults["CustomMarginTop"] = "6000";
    defaults["GutterEffect"] = "ParallelShift";
    defaults["CustomMarginUnit"] = "MM";
    host->setDefaultModel(defaults);
    runVisits({visit(
        margins({{"CustomMarginUnit", "MM"}, {"CustomMarginTop", "9000"}, {"GutterEffect", "AutoReduction"}}),
        {[this] { Win::click(windowIn(L"btn_MarginDetailDefault")); },
         [this] {
             EXPECT_EQ(model("CustomMarginTop"), "6000");
             EXPECT_EQ(model("GutterEffect"), "ParallelShift");
             EXPECT_TRUE(checked(L"ParallelShift"));
             press(true);
         }})});
}

} // namespace
