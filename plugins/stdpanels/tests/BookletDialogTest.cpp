// The booklet details dialog opened from the Finishing page's button by a scripted user: the
// output paper it offers and selects, the region's unit, the margins in both units through the
// model and through the unit buttons, the limits a modified configuration takes from its
// document, without centre margin, staple and folding, the bypass confirmation, the defaults,
// OK keeping the visit and Cancel taking it back.
#include "tests/fixture/FinishingDialogFixture.h"

#include "core/ShipmentCulture.h"
#include "services/Archive.h"
#include "ui/components/lists/DefaultListData.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kDialog = L"chrome://base/content/dlg_bookletdetails.xul";
const wchar_t* const kBypassDialog = L"chrome://base/content/dlg_confirmbypass.xul";
const wchar_t* const kOutput = L"cmb_BookletOutputLayout";

// The margins' values whenever the centre margin choice changes, to show they came with it.
class CentreMarginLog : public SignalTarget {
public:
    explicit CentreMarginLog(Model& model) {
        model.onSelectionChange("BookletCenterMargin").connect(this, &CentreMarginLog::onChange);
    }
    void onChange(ModelSelectionChange& change) {
        Model& model = change.model;
        seen.push_back(settingText(change.newValue) + " " +
                       settingText(model.getValue("BookletCenterMarginValue")) + " " +
                       settingText(model.getValue("BookletOuterMarginValue")));
    }
    std::vector<std::string> seen;
};

// The print paper and its custom form at each change of the print paper.
class PaperLog : public SignalTarget {
public:
    explicit PaperLog(Model& model) {
        model.onSelectionChange("PrintPaperSize").connect(this, &PaperLog::onChange);
    }
    void onChange(ModelSelectionChange& change) {
        seen.push_back(settingText(change.newValue) + " " +
                       settingText(change.model.getValue("CustomPrintPaperSize")));
    }
    std::vector<std::string> seen;
};

class BookletDialog : public QvTesting::FinishingDialogFixture {
protected:
    BookletDialog() : FinishingDialogFixture(kDialog, L"BookletDetails") {}
    // Booklet on, so the page's button is alive, and the model's values as given.
    Action booklet(std::map<std::string, std::string> values = {}) {
        return [this, values] {
            change("_2SidePrinting", "Booklet");
            for (const auto& [feature, value] : values)
                modelValues()[feature] = value;
        };
    }
    // The base package with its booklet document edited, installed for the next host.
    void editBookletDocument(const std::string& from, const std::string& to) {
        sheet.destroyPages();
        host.reset();
        Services::Archive package{File(kPackage)};
        package.load();
        std::string text = QvTesting::textOfStore(*package.read("dlg_bookletdetails.xul"));
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        QvTesting::writeToPackage(kPackage, {{"dlg_bookletdetails.xul", text.c_str()}});
        setUp();
    }
};

TEST_F(BookletDialog, TheOutputPaperIsThePrintedPaperUnrotatedOrTheFirstOneOffered) {
    struct Case {
        const char* paper;
        std::vector<const char*> unavailable; // print paper options the rules switch off
        const wchar_t* selected;
    };
    const Case cases[] = {
        {"B5R", {}, L"B5"},
        {"ROC16KR", {}, L"ROC16K"},
        {"Letter", {}, L"Letter"},
        {"A4R", {"A4"}, L"A3"},
        {"B5", {"B5"}, L"A4"},
        // A paper the list does not hold is not offered either.
        {"Tabloid", {}, L"A4"},
    };
    std::vector<std::vector<Step>> visits;
    for (const Case& c : cases)
        visits.push_back(visit(
            [this, &c] {
                booklet({{"PaperSize", c.paper}})();
                for (const char* option :
                     {"A4", "A3", "B4", "B5", "A5", "Letter", "Legal", "Ledger", "ROC16K"})
                    enableOption("PrintPaperSize", option, true);
                for (const char* option : c.unavailable)
                    enableOption("PrintPaperSize", option, false);
            },
            {[this, &c] {
                EXPECT_EQ(selectedId(kOutput), c.selected) << c.paper;
                for (const char* option : c.unavailable)
                    EXPECT_TRUE(hidden(kOutput, widen(std::string(option)))) << option;
                press(false);
            }}));
    runVisits(visits);
}

TEST_F(BookletDialog, WithNothingOfferedTheSelectionStays) {
    runVisits({visit(booklet({{"PaperSize", "Letter"}}), {[this] {
                         ASSERT_EQ(selectedId(kOutput), L"Letter");
                         SmartPtr<XUL::DefaultListData> items = in<XUL::ComboBox>(kOutput)->getData();
                         for (uint64_t i = 0; i < items->size(); ++i)
                             items->setState(i, XUL::StateDisabled);
                         items->setSelected(std::wstring(L"Legal"));
                         modelValues()["PaperSize"] = "A5";
                         change("PrintPaperSize", "A5");
                         EXPECT_EQ(selectedId(kOutput), L"Legal");
                         press(false);
                     }})});
}

// "Custom" needs a custom form, and a family that prints booklets on one.
TEST_F(BookletDialog, CustomIsOfferedOnlyWithACustomFormOnTheFamiliesThatTakeIt) {
    struct Case {
        bool form;
        const char* family;
        const char* cvn2;
        bool offered;
    };
    const Case cases[] = {
        {false, "Dunmere", "False", false}, {true, "Dunmere", "False", true}, {true, "Ferrow", "False", true},
        {true, "Corlis", "False", false},   {true, "Corlis", "True", true},
    };
    std::vector<std::vector<Step>> visits;
    for (const Case& c : cases)
        visits.push_back(visit(
            [this, &c] {
                if (c.form)
                    addForm(L"Card", 100000, 148000);
                booklet({{"ModelSelection", c.family}, {"CvNModel2", c.cvn2}})();
            },
            {[this, &c] {
                EXPECT_EQ(!hidden(kOutput, L"Custom"), c.offered) << c.family << " " << c.cvn2;
                press(false);
            }}));
    // Picking it takes the printer's first custom form, in the same transition, when none is
    // chosen (what the Basic page then makes of a form it does not list is its own affair).
    std::unique_ptr<PaperLog> log;
    visits.push_back(visit(booklet({{"ModelSelection", "Dunmere"}, {"CustomPrintPaperSize", ""}}),
                           {[&] {
                                log = std::make_unique<PaperLog>(*host->model());
                                Win::chooseComboRow(windowIn(kOutput), rowOf(kOutput, L"Custom"));
                            },
                            [&] {
                                ASSERT_FALSE(log->seen.empty());
                                EXPECT_EQ(log->seen.front(), "Custom Card");
                                press(true);
                            }}));
    runVisits(visits);
}

// The region's unit is worked out before the savepoint: Cancel keeps it.
TEST_F(BookletDialog, TheRegionsUnitIsKeptByCancel) {
    for (const LANGID language : {kNorthAmerica, kInternational}) {
        SCOPED_TRACE(language);
        freshHostIn(language);
        const bool inches = language == kNorthAmerica;
        runVisits(
            {visit(
                booklet({{"BookletCenterMarginUnit", "RegionUnit"}, {"BookletCenterMarginValue", "12700"}}),
                {[&] {
                    EXPECT_EQ(model("BookletCenterMarginUnit"), inches ? "INCH" : "MM");
                    EXPECT_TRUE(checked(inches ? L"inch" : L"mm"));
                    EXPECT_FALSE(checked(inches ? L"mm" : L"inch"));
                    EXPECT_EQ(shown(L"edt_BookletCMargin"), inches ? L"0.50" : L"12.70");
                    EXPECT_EQ(rangeText(L"txt_BookletCMarginUnit"),
                              inches ? L"$IDS_ST_BKLTCMARGINRANGEINCH;" : L"$IDS_ST_BKLTCMARGINRANGE;");
                    press(false);
                }})},
            [&] { EXPECT_EQ(model("BookletCenterMarginUnit"), inches ? "INCH" : "MM"); });
    }
}

TEST_F(BookletDialog, MarginsShowInTheUnitThroughTheModelAndThroughTheUnitButtons) {
    runVisits(
        {visit(booklet({{"BookletCenterMarginUnit", "MM"},
                        {"BookletCenterMarginValue", "12700"},
                        {"BookletOuterMarginValue", "25400"}}),
               {[this] {
                    EXPECT_EQ(shown(L"edt_BookletCMargin"), L"12.70");
                    EXPECT_EQ(shown(L"edt_BookletOMargin"), L"25.40");
                    Win::click(windowIn(L"inch"));
                },
                [this] {
                    EXPECT_EQ(model("BookletCenterMarginUnit"), "INCH");
                    EXPECT_EQ(shown(L"edt_BookletCMargin"), L"0.50");
                    EXPECT_EQ(shown(L"edt_BookletOMargin"), L"1.00");
                    EXPECT_EQ(in<XUL::FloatTextBox>(L"edt_BookletCMargin")->getAttribute(L"max"), L"0.67");
                    EXPECT_EQ(rangeText(L"txt_BookletOMarginUnit"), L"$IDS_ST_BKLTOMARGINRANGEINCH;");
                    // The model's change of a margin reaches its box in the unit shown.
                    change("BookletCenterMarginValue", "6350");
                    EXPECT_EQ(shown(L"edt_BookletCMargin"), L"0.25");
                    change("BookletCenterMarginValue", "12700");
                    Win::click(windowIn(L"mm"));
                },
                [this] {
                    EXPECT_EQ(shown(L"edt_BookletCMargin"), L"12.70");
                    EXPECT_EQ(in<XUL::FloatTextBox>(L"edt_BookletCMargin")->getAttribute(L"max"), L"16.9");
                    press(true);
                }})});
}

TEST_F(BookletDialog, ATypedMarginIsStoredInMicrometres) {
    struct Case {
        const char* unit;
        const wchar_t* box;
        const wchar_t* typed;
        const char* feature;
        const char* stored;
    };
    const Case cases[] = {
        {"INCH", L"edt_BookletCMargin", L"0.25", "BookletCenterMarginValue", "6350"},
        {"MM", L"edt_BookletCMargin", L"12.34", "BookletCenterMarginValue", "12340"},
        {"INCH", L"edt_BookletOMargin", L"1.1", "BookletOuterMarginValue", "27940"},
        {"MM", L"edt_BookletOMargin", L"8.4", "BookletOuterMarginValue", "8400"},
    };
    std::vector<std::vector<Step>> visits;
    for (const Case& c : cases)
        visits.push_back(visit(booklet({{"BookletCenterMarginUnit", c.unit}}),
                               {[this, &c] { type(c.box, c.typed); },
                                [this, &c] {
                                    focus(std::wstring(c.box) == L"edt_BookletCMargin"
                                              ? L"edt_BookletOMargin"
                                              : L"edt_BookletCMargin");
                                    EXPECT_EQ(model(c.feature), c.stored) << c.unit << " " << narrow(c.typed);
                                    press(true);
                                }}));
    runVisits(visits);
}

TEST_F(BookletDialog, WithoutCentreMarginSetsBothMarginsAtOnceAndGreysTheirControls) {
    std::unique_ptr<CentreMarginLog> log;
    const wchar_t* const controls[] = {L"edt_BookletCMargin",
                                       L"edt_BookletOMargin",
                                       L"inch",
                                       L"mm",
                                       L"lbl_BookletCMargin",
                                       L"txt_BookletCMarginUnit",
                                       L"lbl_BookletOMargin",
                                       L"txt_BookletOMarginUnit",
                                       L"lbl_BookletUnits"};
    runVisits({visit(booklet({{"BookletCenterMarginUnit", "MM"},
                              {"BookletCenterMarginValue", "5000"},
                              {"BookletOuterMarginValue", "10000"}}),
                     {[&] {
                          log = std::make_unique<CentreMarginLog>(*host->model());
                          for (const wchar_t* id : controls)
                              EXPECT_TRUE(enabled(id)) << narrow(id);
                          Win::click(windowIn(L"chk_BookletWithoutCMargin"));
                      },
                      [&] {
                          EXPECT_EQ(log->seen, (std::vector<std::string>{"BookletCenterMargin 0 8400"}));
                          for (const wchar_t* id : controls)
                              EXPECT_FALSE(enabled(id)) << narrow(id);
                          EXPECT_EQ(shown(L"edt_BookletOMargin"), L"8.40");
                          Win::click(windowIn(L"chk_BookletWithoutCMargin"));
                      },
                      [&] {
                          EXPECT_EQ(model("BookletCenterMargin"), "None");
                          for (const wchar_t* id : controls)
                              EXPECT_TRUE(enabled(id)) << narrow(id);
                          press(true);
                      }})});
}

// A modified configuration takes the limits of the unit its document has checked from the boxes'
// ranges and works out the other unit's.
TEST_F(BookletDialog, AModifiedConfigurationTakesTheDocumentsLimits) {
    host->getConfig()["orvelle.pdc.modified"] = "true";
    runVisits({visit(booklet({{"BookletCenterMarginUnit", "MM"}}),
                     {[this] { Win::click(windowIn(L"inch")); },
                      [this] {
                          EXPECT_EQ(in<XUL::FloatTextBox>(L"edt_BookletCMargin")->getAttribute(L"max"),
                                    L"0.67");
                          press(false);
                      }})});
    editBookletDocument("<radio id=\"mm\" label=\"$IDS_ST_MM;\" selected=\"true\"/>",
                        "<radio id=\"mm\" label=\"$IDS_ST_MM;\"/>");
    editBookletDocument("<radio id=\"inch\" label=\"$IDS_ST_INCH;\"/>",
                        "<radio id=\"inch\" label=\"$IDS_ST_INCH;\" selected=\"true\"/>");
    editBookletDocument("min=\"4.2\" max=\"29.6\"", "min=\"0.17\" max=\"1.17\"");
    host->getConfig()["orvelle.pdc.modified"] = "true";
    runVisits({visit(booklet({{"BookletCenterMarginUnit", "INCH"}}),
                     {[this] { Win::click(windowIn(L"mm")); },
                      [this] {
                          EXPECT_EQ(in<XUL::FloatTextBox>(L"edt_BookletOMargin")->getAttribute(L"max"),
                                    L"29.7");
                          press(false);
                      }})});
}

TEST_F(BookletDialog, OkCommitsAndThenScalesToTheImageableArea) {
    struct Case {
        const char* scaling;
        bool ok;
        const char* scale;
    };
    const Case cases[] = {{"None", true, "ContentSizeToPageImageableSize"},
                          {"None", false, "None"},
                          {"ManualScaling", true, "None"}};
    std::vector<std::vector<Step>> visits;
    for (const Case& c : cases)
        visits.push_back(visit(
            [this, &c] {
                booklet()();
                change("ScaleType", "None");
                change("ManualScaling", c.scaling);
                change("PageOrder", "L2R");
            },
            {
                [this] { Win::click(windowIn(L"PageOrder_RtL")); },
                [this, &c] {
                    EXPECT_EQ(model("PageOrder"), "R2L") << "at once";
                    EXPECT_TRUE(checked(L"PageOrder_RtL"));
                    press(c.ok);
                },
            }));
    std::vector<Step> all;
    for (size_t i = 0; i < visits.size(); ++i) {
        all.insert(all.end(), visits[i].begin(), visits[i].end());
        all.push_back(then([this, &c = cases[i]] {
            EXPECT_EQ(model("ScaleType"), c.scale) << c.scaling << (c.ok ? " OK" : " Cancel");
            EXPECT_EQ(model("PageOrder"), c.ok ? "R2L" : "L2R");
        }));
    }
    runSheet(all);
}

// Cancel returns every edit; the boxes' commits as the dialog closes reach nothing.
TEST_F(BookletDialog, CancelTakesEveryEditBack) {
    runVisits({visit(booklet({{"BookletCenterMarginUnit", "MM"},
                              {"BookletCenterMarginValue", "5000"},
                              {"Staple", "None"},
                              {"PageOrder", "L2R"}}),
                     {[this] { Win::click(windowIn(L"PageOrder_RtL")); },
                      [this] { Win::click(windowIn(L"chk_BookletStapleCenter")); },
                      [this] { type(L"edt_BookletCMargin", L"9"); }, [this] { focus(L"edt_BookletOMargin"); },
                      [this] {
                          EXPECT_EQ(model("BookletCenterMarginValue"), "9000");
                          EXPECT_EQ(model("Staple"), "Saddle");
                          type(L"edt_BookletCMargin", L"7");
                      },
                      [this] { press(false); }})},
              [this] {
                  EXPECT_EQ(model("BookletCenterMarginValue"), "5000");
                  EXPECT_EQ(model("Staple"), "None");
                  EXPECT_EQ(model("PageOrder"), "L2R");
              });
}

TEST_F(BookletDialog, TheStapleFoldsWhereThePageOffersFoldingAndUntickingLeavesFoldingOff) {
    const auto family = [this](const char* name) {
        return [this, name] {
            booklet({{"ModelSelection", name}, {"Staple", "None"}, {"Folding", "None"}})();
            // The page shows or hides its folding list by the family as folding's options change.
            enableOption("Folding", "None", true);
        };
    };
    runVisits({visit(family("Corlis"), {[this] {
                                            EXPECT_TRUE(in(L"chk_BookletFolding")->isVisible());
                                            EXPECT_TRUE(enabled(L"chk_BookletFolding"));
                                            Win::click(windowIn(L"chk_BookletStapleCenter"));
                                        },
                                        [this] {
                                            EXPECT_EQ(model("Folding"), "Folding");
                                            EXPECT_EQ(model("Staple"), "Saddle");
                                            EXPECT_TRUE(checked(L"chk_BookletFolding"));
                                            EXPECT_FALSE(enabled(L"chk_BookletFolding"));
                                            change("Folding", "None");
                                            EXPECT_FALSE(checked(L"chk_BookletFolding"));
                                            Win::click(windowIn(L"chk_BookletStapleCenter"));
                                        },
                                        [this] {
                                            EXPECT_EQ(model("Staple"), "None");
                                            EXPECT_FALSE(enabled(L"chk_BookletFolding"))
                                                << "unticked folding stays off";
                                            press(true);
                                        }}),
               // Where the page hides folding, the staple folds nothing.
               visit(family("Universal"), {[this] {
                                               EXPECT_FALSE(in(L"chk_BookletFolding")->isVisible());
                                               Win::click(windowIn(L"chk_BookletStapleCenter"));
                                           },
                                           [this] {
                                               EXPECT_EQ(model("Folding"), "None");
                                               EXPECT_EQ(model("Staple"), "Saddle");
                                               press(false);
                                           }})});
}

// Erasable toner on those models keeps staple and folding off whatever the rules enable.
TEST_F(BookletDialog, ErasableTonerKeepsStapleAndFoldingOff) {
    struct Case {
        const char* lumeta;
        bool locked;
    };
    std::vector<std::vector<Step>> visits;
    for (const Case& c : {Case{"False", true}, Case{"True", false}})
        visits.push_back(visit(
            booklet({{"GalwynMode", "True"}, {"Lumeta", c.lumeta}, {"TonerMode", "Erasable"}}), {[this, c] {
                enableOption("Staple", "Saddle", true);
                enableOption("Folding", "Folding", true);
                EXPECT_EQ(enabled(L"chk_BookletStapleCenter"), !c.locked) << c.lumeta;
                EXPECT_EQ(enabled(L"chk_BookletFolding"), !c.locked) << c.lumeta;
                // Other options leave the boxes alone.
                enableOption("Staple", "Corner", !c.locked);
                EXPECT_EQ(enabled(L"chk_BookletStapleCenter"), !c.locked);
                press(false);
            }}));
    runVisits(visits);
}

TEST_F(BookletDialog, ChangingToBypassFromAnotherSourceAsksOnce) {
    int asked = 0;
    std::vector<Step> steps = visit(booklet({{"PaperType", "Transparency"}}), {[this] {
                                        change("PaperSource", "Auto");
                                        change("PaperSource", "Bypass");
                                    }});
    steps.push_back([&](const Win::LoopTurn& turn) {
        SmartPtr<XUL::GUI> bypass = dialog()->findSubDialog(kBypassDialog);
        ASSERT_TRUE(bypass) << "no confirmation";
        ASSERT_EQ(windowOf(*bypass->getRoot()), turn.window);
        ++asked;
        Win::close(turn.window);
    });
    steps.push_back([&](const Win::LoopTurn& turn) {
        ASSERT_EQ(windowOf(*dialog()->getRoot()), turn.window) << "asked again";
        ModelSelectionChange again(*host->model(), "PaperSource", PropertyValue("Bypass"),
                                   PropertyValue("Bypass"));
        host->model()->onSelectionChange("PaperSource").emit(again);
        press(false);
    });
    runVisits({steps});
    EXPECT_EQ(asked, 1);
}

// The default button restores the booklet's group and its paper: the default print paper when
// the list offers it, else the region's standard paper.
TEST_F(BookletDialog, TheDefaultsBringBackTheDefaultPaperOrTheRegionsStandardOne) {
    struct Case {
        const char* defaultPaper;
        LANGID language;
        bool offered;
        const char* restored;
    };
    const Case cases[] = {
        {"A3", kInternational, true, "A3"},
        {"A3", kInternational, false, "A4"},
        {"Original", kInternational, true, "A4"},
        {"Original", kNorthAmerica, true, "Letter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.defaultPaper) + (c.offered ? " offered" : " not offered"));
        freshHostIn(c.language);
        PropertyManager defaults;
        defaults["PrintPaperSize"] = c.defaultPaper;
        defaults["PageOrder"] = "L2R";
        host->setDefaultModel(defaults);
        runVisits({visit(
            [&] {
                booklet()();
                change("PageOrder", "R2L");
                change("PrintPaperSize", "A5");
                enableOption("PrintPaperSize", "A3", c.offered);
            },
            {[this] { Win::click(windowIn(L"btnBookletDetailDefault")); },
             [&] {
                 EXPECT_EQ(model("PageOrder"), "L2R");
                 EXPECT_EQ(model("PrintPaperSize"), c.restored);
                 EXPECT_TRUE(checked(L"PageOrder_LtR"));
                 press(true);
             }})});
    }
}

} // namespace
