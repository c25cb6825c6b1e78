// The Basic page's automatic zoom from paper sizes, margins, n-up and booklet printing, worked out
// through the printer's rules and read back from the model, and the paper size picks and model
// changes that keep the two lists, the drawer and the zoom controls in step.
#include "tests/fixture/BasicTabFixture.h"

#include "core/ShipmentCulture.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

using Values = std::map<std::string, std::string>;

class BasicZoom : public QvTesting::BasicTabFixture {
protected:
    void SetUp() override {
        BasicTabFixture::SetUp();
        addForm(L"Card", 100000, 148000);
        addForm(L"Doc", 1000000, 100000);
        addForm(L"Sheet705", 705000, 2000000);
        addForm(L"Sheet707", 707000, 2000000);
        addForm(L"Odd", 100500, 148999);
        // A form named like a standard paper changes nothing for that paper.
        addForm(L"A4", 100000, 148000);
        runHost("DocProp");
    }
    // Puts the settings in place, works the zoom out and reads the features back.
    Values zoom(const Values& settings, const std::vector<const char*>& features) {
        const Values defaults = {{"OriginalPaperSize", "A4"},
                                 {"PrintPaperSize", "Original"},
                                 {"CustomOriginalPaperSize", ""},
                                 {"CustomPrintPaperSize", ""},
                                 {"Nin1", "None"},
                                 {"_2SidePrinting", "None"},
                                 {"ManualScaling", "None"},
                                 {"CustomMarginLeft", "0"},
                                 {"CustomMarginRight", "0"},
                                 {"CustomMarginTop", "0"},
                                 {"CustomMarginBottom", "0"},
                                 {"PaperSize", ""}};
        for (const auto& [feature, value] : defaults)
            modelValues()[feature] = settings.count(feature) ? settings.at(feature) : value;
        basic().updatePaperSizeAndScale();
        Values out;
        for (const char* feature : features)
            out[feature] = modelValue(feature);
        return out;
    }
    void setDriverMargins(const char* paper, const char* margin) {
        for (const char* side : {"left", "right", "top", "bottom"})
            host->getConfig()["DriverMargin"][std::string(paper) + "_DriverMargin_" + side] = margin;
    }
};

TEST_F(BasicZoom, TheAutomaticZoomFitsTheDocumentOntoTheSheet) {
    struct Case {
        const char* name;
        Values settings;
        Values scales; // CustomSquareScale, ManualScaleValue, ScaleType
    };
    const std::vector<const char*> features = {"CustomSquareScale", "ManualScaleValue", "ScaleType"};
    const auto scales = [](const char* square, const char* zoom, const char* type) {
        return Values{{"CustomSquareScale", square}, {"ManualScaleValue", zoom}, {"ScaleType", type}};
    };
    const char* fit = "ContentSizeToPageImageableSize";
    const std::vector<Case> cases = {
        {"A4 onto A3", {{"PrintPaperSize", "A3"}}, scales("141", "141", fit)},
        {"Letter onto A4",
         {{"OriginalPaperSize", "Letter"}, {"PrintPaperSize", "A4"}},
         scales("97", "97", fit)},
        {"A4 2-up", {{"Nin1", "_2in1"}}, scales("71", "71", "None")},
        {"A4 4-up", {{"Nin1", "_4in1"}}, scales("50", "50", "None")},
        {"A4 booklet", {{"_2SidePrinting", "Booklet"}}, scales("71", "71", "None")},
        {"A4 booklet 2-up", {{"_2SidePrinting", "Booklet"}, {"Nin1", "_2in1"}}, scales("50", "50", "None")},
        {"A4 onto itself", {{"CustomMarginLeft", "30000"}}, scales("100", "100", "None")},
        {"A4 onto A3 with margins",
         {{"PrintPaperSize", "A3"},
          {"PaperSize", "A3"},
          {"CustomMarginLeft", "10000"},
          {"CustomMarginRight", "10000"},
          {"CustomMarginTop", "10000"},
          {"CustomMarginBottom", "10000"}},
         scales("148", "142", fit)},
        {"70.5 goes down",
         {{"OriginalPaperSize", "Custom"},
          {"CustomOriginalPaperSize", "Doc"},
          {"PrintPaperSize", "Custom"},
          {"CustomPrintPaperSize", "Sheet705"}},
         scales("70", "70", fit)},
        {"70.7 goes up",
         {{"OriginalPaperSize", "Custom"},
          {"CustomOriginalPaperSize", "Doc"},
          {"PrintPaperSize", "Custom"},
          {"CustomPrintPaperSize", "Sheet707"}},
         scales("71", "71", fit)},
        {"a custom form in whole millimetres",
         {{"OriginalPaperSize", "Custom"}, {"CustomOriginalPaperSize", "Odd"}, {"PrintPaperSize", "A4"}},
         scales("201", "201", fit)},
        {"an unknown custom paper",
         {{"PrintPaperSize", "Custom"}, {"CustomPrintPaperSize", "Nowhere"}},
         scales("100", "100", fit)},
    };
    setDriverMargins("A3", "5000");
    setDriverMargins("A4", "4000");
    for (const Case& c : cases) {
        // The original paper's driver margins only where the case gives the print paper's.
        setDriverMargins("A4", c.settings.count("PaperSize") ? "4000" : "0");
        EXPECT_EQ(zoom(c.settings, features), c.scales) << c.name;
    }
}

TEST_F(BasicZoom, ManualZoomKeepsTheScalesButTheCustomSheetsSizeIsWritten) {
    const Values after =
        zoom({{"ManualScaling", "ManualScaling"},
              {"PrintPaperSize", "Custom"},
              {"CustomPrintPaperSize", "Sheet705"}},
             {"CustomSquareScale", "ManualScaleValue", "CustomPrintPaperSizeWidth",
              "CustomPrintPaperSizeHeight", "CustomPaperSizeWidth", "CustomPaperSizeHeight"});
    EXPECT_EQ(after, (Values{{"CustomSquareScale", "100"},
                             {"ManualScaleValue", "100"},
                             {"CustomPrintPaperSizeWidth", "705000"},
                             {"CustomPrintPaperSizeHeight", "2000000"},
                             {"CustomPaperSizeWidth", "705000"},
                             {"CustomPaperSizeHeight", "2000000"}}));
}

TEST_F(BasicZoom, APrintSizePickSetsTheCustomNameAndLeavesADrawerOfAnotherPaper) {
    struct Case {
        const wchar_t* item;
        const char* source;
        Values after;
    };
    const Case cases[] = {
        {L"PPS_Card",
         "Auto",
         {{"PrintPaperSize", "Custom"}, {"CustomPrintPaperSize", "Card"}, {"PaperSource", "Auto"}}},
        {L"A4",
         "Bypass",
         {{"PrintPaperSize", "A4"}, {"CustomPrintPaperSize", ""}, {"PaperSource", "Bypass"}}},
        {L"A3", "Drawer1", {{"PrintPaperSize", "A3"}, {"CustomPrintPaperSize", ""}, {"PaperSource", "Auto"}}},
        {L"A5",
         "Drawer2",
         {{"PrintPaperSize", "A5"}, {"CustomPrintPaperSize", ""}, {"PaperSource", "Drawer2"}}},
    };
    modelValues()["Drawer1_PaperSize"] = "A4";
    modelValues()["Drawer2_PaperSize"] = "A5";
    SmartPtr<XUL::ComboBox> box = widget(L"PrintPaperSize");
    SmartPtr<XUL::DefaultListData> list = box->getData();
    for (const Case& c : cases) {
        change("PaperSource", c.source);
        basic().onPrintPaperSizePicked(
            EventArg<XUL::ComboBox>(box, static_cast<int64_t>(list->getIndex(c.item))));
        Values after;
        for (const auto& [feature, value] : c.after)
            after[feature] = modelValue(feature.c_str());
        EXPECT_EQ(after, c.after) << narrow(c.item) << " from " << c.source;
    }
}

TEST_F(BasicZoom, AnOriginalSizePickTakesTheNameOfThePickedItem) {
    SmartPtr<XUL::ComboBox> box = widget(L"OriginalPaperSize");
    SmartPtr<XUL::DefaultListData> list = box->getData();
    list->setSelected(L"A3");
    basic().onOriginalPaperSizePicked(
        EventArg<XUL::ComboBox>(box, static_cast<int64_t>(list->getIndex(L"OPS_Card"))));
    EXPECT_EQ(modelValue("OriginalPaperSize"), "Custom");
    EXPECT_EQ(modelValue("CustomOriginalPaperSize"), "Card");
    basic().onOriginalPaperSizePicked(
        EventArg<XUL::ComboBox>(box, static_cast<int64_t>(list->getIndex(L"A5"))));
    EXPECT_EQ(modelValue("OriginalPaperSize"), "A5");
    EXPECT_EQ(modelValue("CustomOriginalPaperSize"), "");
}

TEST_F(BasicZoom, APrintSizeTheListCannotShowIsReplaced) {
    SmartPtr<XUL::DefaultListData> list = listOf(L"PrintPaperSize");
    change("PrintPaperSize", "LetterR");
    EXPECT_EQ(modelValue("PrintPaperSize"), "Letter");
    EXPECT_EQ(list->selectedItem().getId(), L"Letter");
    list->setHidden(list->getIndex(L"A5"), true);
    change("PrintPaperSize", "A5");
    EXPECT_EQ(modelValue("PrintPaperSize"), "Original");
    change("_2SidePrinting", "Booklet");
    change("PrintPaperSize", "A5");
    EXPECT_EQ(modelValue("PrintPaperSize"), isNorthAmericanShipment() ? "Letter" : "A4");
    EXPECT_EQ(modelValue("CustomPrintPaperSize"), "");
}

TEST_F(BasicZoom, DisablingCustomHidesEveryCustomEntryAndEnablingShowsThem) {
    SmartPtr<XUL::DefaultListData> list = listOf(L"PrintPaperSize");
    for (bool enabled : {false, true}) {
        ModelEnableChange change(*host->model(), "PrintPaperSize", "Custom", enabled);
        basic().onPaperSizeEnableChanged(change);
        for (const std::wstring& id : idsFrom(L"PrintPaperSize", L"PPS_")) {
            XUL::ListItemState state = XUL::StateNormal;
            list->getState(list->getIndex(id), state);
            EXPECT_EQ((state & XUL::StateHidden) != 0, !enabled) << narrow(id);
        }
    }
}

TEST_F(BasicZoom, ManualZoomStartsAt25AtLeastAndTheSheetFollowsTheDocument) {
    modelValues()["ModelSelection"] = "Universal";
    change("OriginalPaperSize", "A5");
    change("PrintPaperSize", "A3");
    modelValues()["ManualScaleValue"] = "20";
    change("ManualScaling", "ManualScaling");
    EXPECT_EQ(modelValue("ManualScaleValue"), "25");
    EXPECT_EQ(modelValue("CustomSquareScale"), "25");
    EXPECT_EQ(SmartPtr<XUL::TextBox>(widget(L"ManualScalingValue"))->getValue(), L"25");
    EXPECT_EQ(modelValue("PrintPaperSize"), "A5");
    EXPECT_FALSE(widget(L"PrintPaperSize")->isEnabled());
    EXPECT_TRUE(SmartPtr<XUL::Toggle>(widget(L"ManualScale"))->isChecked());
    change("ManualScaling", "None");
    EXPECT_TRUE(widget(L"PrintPaperSize")->isEnabled());
    EXPECT_FALSE(widget(L"ManualScalingValue")->isEnabled());
}

} // namespace
