// The Basic page's set-up on a printer's document sheet: the custom paper entries and their
// labels, the feeder elements, the order in which the three tables of connections run, and the
// second stage when the page is shown.
#include "tests/fixture/BasicTabFixture.h"

#include "qvplatform/Controls.h"
#include "qvplatform/HtmlHelp.h"
#include "ui/components/tabs/TabPanel.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

using Ids = std::vector<std::wstring>;

class BasicSetup : public QvTesting::BasicTabFixture {
protected:
    // Card and Poster have their units in "CustomPapers"; Banner is too long for the family;
    // Promo_G and a form named "_G" have no unit of their own.
    void addCustomForms() {
        addForm(L"Card", 100000, 148000);
        addForm(L"Poster", 210000, 297000);
        addForm(L"Banner", 300000, 900000);
        addForm(L"Promo_G", 120000, 200000);
        addForm(L"_G", 120000, 200000);
        setCustomPapers({L"Card", L"inch", L"Poster", L"mm"});
    }
    std::wstring label(const wchar_t* list, const std::wstring& id) {
        return std::wstring(listOf(list)->at(id).getLabel());
    }
    bool hasIcon(const wchar_t* list, const std::wstring& id) {
        XUL::ListItem& item = listOf(list)->at(id);
        return item.getImage() && item.hasMask() && item.getMask().colour() == Colour("#FF0000").colour();
    }
    bool visible(const wchar_t* id) { return widget(id)->isVisible(); }
    void show() {
        SmartPtr<XUL::TabPanel> panel = host->getGUI()->getRoot();
        panel->shown.emit(EventArg<XUL::Visible>(SmartPtr<XUL::Visible>(panel)));
    }
};

TEST_F(BasicSetup, CustomPaperEntriesAreTheFamilysFormsLabelledWithTheirSizesOnceShown) {
    struct Case {
        bool userData;
        const char* defaultUnit; // "CusPapSizUnit", for the forms "CustomPapers" does not name
        const wchar_t* promoLabel;
    };
    const Case cases[] = {
        {true, nullptr, L"Promo_G (4.72 x 7.87inch)"},
        {false, "MM", L"Promo_G (120.0 x 200.0mm)"},
        {false, "mm", L"Promo_G (120.0 x 200.0mm)"},
        {true, "INCH", L"Promo_G (4.72 x 7.87inch)"},
    };
    addCustomForms();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.userData ? "user data" : "no user data") + ", unit " +
                     (c.defaultUnit ? c.defaultUnit : "(none)"));
        host->getConfig()["orvelle.fennick.userdata.support"] = c.userData ? "true" : "false";
        if (c.defaultUnit)
            modelValues()["CusPapSizUnit"] = c.defaultUnit;
        runHost("DocProp");
        EXPECT_EQ(idsFrom(L"OriginalPaperSize", L"OPS_"),
                  (Ids{L"OPS_Card", L"OPS_Poster", L"OPS_Promo_G", L"OPS__G"}));
        EXPECT_EQ(idsFrom(L"PrintPaperSize", L"PPS_"),
                  (Ids{L"PPS_Card", L"PPS_Poster", L"PPS_Promo_G", L"PPS__G"}));
        for (auto [list, prefix] :
             {std::pair{L"OriginalPaperSize", L"OPS_"}, std::pair{L"PrintPaperSize", L"PPS_"}}) {
            const std::wstring p = prefix;
            EXPECT_EQ(label(list, p + L"Card"), L"Card (3.94 x 5.83inch)");
            EXPECT_EQ(label(list, p + L"Poster"), L"Poster (210.0 x 297.0mm)");
            EXPECT_EQ(label(list, p + L"Promo_G"), c.promoLabel);
            EXPECT_EQ(hasIcon(list, p + L"Promo_G"), c.userData);
            EXPECT_FALSE(hasIcon(list, p + L"_G"));
            EXPECT_FALSE(hasIcon(list, p + L"Card"));
        }
    }
}

TEST_F(BasicSetup, PdcModeAddsNoCustomEntriesAndHidesTheThreeFeederElements) {
    addCustomForms();
    runHost("PDC");
    EXPECT_TRUE(idsFrom(L"OriginalPaperSize", L"OPS_").empty());
    EXPECT_TRUE(idsFrom(L"PrintPaperSize", L"PPS_").empty());
    for (const wchar_t* id : {L"basic_spc_LCF_PaperSize", L"basic_spc_LCF_PaperSize_LomarisLCF1",
                              L"basic_spc_LCF_PaperSize_LomarisLCF2"})
        EXPECT_FALSE(visible(id)) << narrow(id);
}

TEST_F(BasicSetup, TheFeederElementShownFollowsTheFamilyAndItsDrawers) {
    struct Case {
        const char* family;
        const char* drawers;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"Lomaris", "Drawer1_LCF", L"basic_spc_LCF_PaperSize_LomarisLCF1"},
        {"Lomaris", "Drawer1_2_LCF", L"basic_spc_LCF_PaperSize_LomarisLCF2"},
        {"Lomaris", "Drawer1_2", L"basic_spc_LCF_PaperSize"},
        {"Universal", "Drawer1_LCF", L"basic_spc_LCF_PaperSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.drawers);
        modelValues()["ModelSelection"] = c.family;
        modelValues()["Drawers"] = c.drawers;
        runHost("DocProp");
        for (const wchar_t* id : {L"basic_spc_LCF_PaperSize", L"basic_spc_LCF_PaperSize_LomarisLCF1",
                                  L"basic_spc_LCF_PaperSize_LomarisLCF2"})
            EXPECT_EQ(visible(id), std::wstring(id) == c.shown) << narrow(id);
    }
}

TEST_F(BasicSetup, TheColourDetailsBoxIsHiddenForTheZvqSeriesOnly) {
    for (const char* number : {"ZVQ", "ZVQ2", ""}) {
        modelValues()["ModelNumber"] = number;
        runHost("DocProp");
        EXPECT_EQ(visible(L"ColourDetailsBox"), std::string(number) != "ZVQ") << number;
    }
}

// A paper source change runs the handlers of tables A and C in their order, the drawer warning
// last; a second show of the page connects nothing again.
TEST_F(BasicSetup, APaperSourceChangeReachesItsFiveHandlersInOrderAfterAnyNumberOfShows) {
    modelValues()["Drawer1_Attribute"] = "OneSide";
    modelValues()["Drawer2_Attribute"] = "OneSide";
    const std::vector<std::string> expected = {"onFeatureSelectionChanged", "onPaperSourceChanged",
                                               "onBypassSourceChanged", "onDrawerTabPaperChanged", "warning"};
    Step answer = [&](const Win::LoopTurn& turn) {
        ASSERT_EQ(turn.loop, "MessageBox");
        ran.push_back("warning");
        Win::answerMessageBox(IDOK);
    };
    runSheet({[&](const Win::LoopTurn&) {
                  ran.clear();
                  change("PaperSource", "Drawer1");
              },
              answer,
              [&](const Win::LoopTurn&) {
                  EXPECT_EQ(ran, expected);
                  show();
                  show();
                  ran.clear();
                  change("PaperSource", "Drawer2");
              },
              answer, [&](const Win::LoopTurn&) { EXPECT_EQ(ran, expected); }});
    EXPECT_EQ(Win::messageBoxes().size(), 2u);
}

TEST_F(BasicSetup, AColourChangeEnablesTheDetailsButtonBeforeTheListFollows) {
    runSheet({[&](const Win::LoopTurn&) {
        XUL::Visible& button = *widget(L"ColourDetails");
        EXPECT_FALSE(button.isEnabled());
        basic().handlerProbe = [&](const char* handler) {
            ran.push_back(std::string(handler) +
                          (button.isEnabled() ? " after the button" : " before the button"));
        };
        change("Color", "TwinColor");
        EXPECT_EQ(ran, (std::vector<std::string>{"onFeatureSelectionChanged after the button"}));
        EXPECT_TRUE(IsWindowEnabled(windowOf(button)));
    }});
}

TEST_F(BasicSetup, APrintSizePickRunsTheSizeHandlerBeforeTheTabPaperHandler) {
    runSheet({[&](const Win::LoopTurn&) {
                  basic().handlerProbe = [&](const char* handler) {
                      ran.push_back(std::string(handler) + " with PrintPaperSize " +
                                    modelValue("PrintPaperSize"));
                  };
                  Win::chooseComboRow(windowOf(*widget(L"PrintPaperSize")), 2);
              },
              [&](const Win::LoopTurn&) {
                  EXPECT_EQ(ran, (std::vector<std::string>{"onTabPaperSizePicked with PrintPaperSize A3"}));
              }});
}

TEST_F(BasicSetup, TheColourListIsDisabledForTheSixMonochromeFamiliesOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"EX-ISTREL", false}, {"EX-KELVARN", false}, {"Ferrow", false}, {"Brevan", false}, {"Hollet", false},
        {"Galwyn", false},    {"Universal", true},   {"Lomaris", true}, {"", true},        {"galwyn", true},
    };
    runHost("DocProp");
    for (auto [family, enabled] : cases) {
        modelValues()["ModelSelection"] = family;
        show();
        EXPECT_EQ(widget(L"Color")->isEnabled(), enabled) << family;
        EXPECT_EQ(widget(L"lblColorMenu")->isEnabled(), enabled) << family;
    }
}

TEST_F(BasicSetup, AManualScaleOutOfRangeBecomes100WhenThePageIsShown) {
    struct Case {
        const char* scale;
        const char* after;
        const wchar_t* box;
    };
    const Case cases[] = {
        {"24", "100", L"100"}, {"401", "100", L"100"}, {"25", "25", L"7"}, {"400", "400", L"7"}};
    runHost("DocProp");
    SmartPtr<XUL::TextBox> box = widget(L"ManualScalingValue");
    change("ManualScaling", "ManualScaling");
    for (const Case& c : cases) {
        change("CustomSquareScale", c.scale);
        box->setValue(L"7");
        sheet.calls.clear();
        show();
        EXPECT_EQ(modelValue("CustomSquareScale"), c.after) << c.scale;
        EXPECT_EQ(box->getValue(), c.box) << c.scale;
        EXPECT_TRUE(box->isEnabled());
    }
}

TEST_F(BasicSetup, UnderAutomaticZoomTheBoxShows100OnlyForTheSamePaperOnOnePagePerSheet) {
    struct Case {
        const char* print;
        const char* nup;
        const char* sides;
        const wchar_t* box;
    };
    const Case cases[] = {
        {"Original", "None", "None", L"100"},  {"A4", "None", "LongEdge", L"100"},
        {"A3", "None", "None", L"7"},          {"Original", "_2in1", "None", L"7"},
        {"Original", "None", "Booklet", L"7"},
    };
    runHost("DocProp");
    SmartPtr<XUL::TextBox> box = widget(L"ManualScalingValue");
    modelValues()["OriginalPaperSize"] = "A4";
    // Neither automatic nor manual: the automatic zoom writes nothing, so the box shows the rule.
    modelValues()["ManualScaling"] = "Off";
    for (const Case& c : cases) {
        modelValues()["PrintPaperSize"] = c.print;
        modelValues()["Nin1"] = c.nup;
        modelValues()["_2SidePrinting"] = c.sides;
        box->setValue(L"7");
        show();
        EXPECT_EQ(box->getValue(), c.box) << c.print << " " << c.nup << " " << c.sides;
        EXPECT_FALSE(box->isEnabled());
    }
}

TEST_F(BasicSetup, HelpIsShownForTheBasicPageOnly) {
    runHost("DocProp");
    SmartPtr<XUL::TabPanel> panel = host->getGUI()->getRoot();
    SmartPtr<XUL::TabPage> other(new XUL::TabPage(host->getToolkit()));
    other->setId(L"tab_other");
    panel->addPage(other);
    const std::vector<SmartPtr<XUL::TabPage>>& pages = std::as_const(*panel).getPages();
    for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
        panel->setSelectedPage(page);
        const size_t before = QvPlatform::HtmlHelp::calls().size();
        basic().onHelp(EventArg<XUL::TabPanel>(panel));
        EXPECT_EQ(QvPlatform::HtmlHelp::calls().size() > before,
                  pages[static_cast<size_t>(page)]->getId() == L"tab_basic")
            << narrow(pages[static_cast<size_t>(page)]->getId());
    }
}

} // namespace
