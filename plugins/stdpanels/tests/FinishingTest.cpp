// The Finishing page of a printer's document sheet: what the tab adds in each mode, the controls'
// first states and the "ZVQ" trim, the order in which a change reaches the handlers, booklet with
// its paper check and the package's rules, the lists following the model, restoring defaults,
// the pictures of the choices and the poster print details dialog.
#include "tests/fixture/BasicTabFixture.h"

#include "finishing/FinishingPlugin.h"
#include "qvplatform/Controls.h"
#include "ui/components/Toolkit.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/xul/RootDocument.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace Qvist;
using XUL::FinishingPlugin;
namespace Win = QvPlatform::Windows;

namespace {

using Texts = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

const wchar_t* const kPosterDialog = L"chrome://base/content/dlg_posterprint.xul";

// The features' values at each change of any of them, in order.
class ChangeLog : public SignalTarget {
public:
    ChangeLog(Model& model, std::initializer_list<const char*> features) {
        for (const char* feature : features)
            model.onSelectionChange(feature).connect(this, &ChangeLog::onChange);
    }
    void onChange(ModelSelectionChange& change) {
        changes.push_back(change.feature + "=" + settingText(change.newValue));
    }
    Texts changes;
};

class Finishing : public QvTesting::BasicTabFixture {
protected:
    FinishingPlugin& finishing() {
        for (const SmartPtr<IPlugin>& plugin : host->getPluginList())
            if (auto* found = dynamic_cast<FinishingPlugin*>(plugin.get()))
                return *found;
        throw std::logic_error("the host has no Finishing plug-in");
    }
    SmartPtr<FinishingPlugin> makeFinishing() {
        SmartPtr<IPlugin> plugin(createPlugin(*host, PropertyManager(), "finishing", "1.0", basePackage()));
        plugin->dropSelfReference();
        return SmartPtr<FinishingPlugin>(dynamic_cast<FinishingPlugin*>(plugin.get()));
    }
    bool enabled(const wchar_t* id) { return widget(id)->isEnabled(); }
    bool checked(const wchar_t* id) { return SmartPtr<XUL::Toggle>(widget(id))->isChecked(); }
    SmartPtr<XUL::DefaultListData> items(const wchar_t* id) {
        SmartPtr<XUL::ListBox> box = widget(id);
        return box ? SmartPtr<XUL::DefaultListData>(box->getData()) : nullptr;
    }
    XUL::ListItemState stateOf(const wchar_t* list, const std::wstring& id) {
        XUL::ListItemState state = XUL::StateNormal;
        SmartPtr<XUL::DefaultListData> data = items(list);
        data->getState(data->getIndex(id), state);
        return state;
    }
    // Whether the item shows the bitmap of the package with this file name.
    bool shows(const wchar_t* list, const std::wstring& id, const char* file) {
        SmartPtr<Image> expected =
            host->getToolkit()->loadImage(L"chrome://base/content/bitmaps/" + widen(std::string(file)));
        return expected && items(list)->at(id).getImage().get() == expected.get();
    }
    void select(const wchar_t* list, const std::wstring& id) {
        SmartPtr<XUL::ListBox> box = widget(list);
        box->onSelect.emit(XUL::ListBoxEventArg(box, static_cast<int>(items(list)->getIndex(id))));
    }
    // The next run builds a new host, as a new sheet would.
    void freshHost() {
        sheet.destroyPages();
        host.reset();
    }
    Values values(std::initializer_list<const char*> features) {
        Values out;
        for (const char* feature : features)
            out[feature] = modelValue(feature);
        return out;
    }
};

TEST_F(Finishing, EachModeAddsTheTabOnlyWhereItBelongs) {
    struct Case {
        const char* mode;
        bool enabled;
        bool page;
    };
    const Case cases[] = {
        {"DocProp", true, true},
        {"DocProp", false, false},
        {"PDC", false, true},
        {"PrePrint", true, false},
    };
    setUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.enabled ? " enabled" : " disabled"));
        host->getConfig()["UIMode"] = c.mode;
        leftBoxes.record.setups.clear();
        SmartPtr<FinishingPlugin> plugin = makeFinishing();
        plugin->setEnabled(c.enabled);
        SmartPtr<XUL::GUI> gui(new XUL::GUI(host->getToolkit(), L"root_document", nullptr));
        gui->addDocumentPart(XUL::rootTabPanelPart());
        plugin->configureUI(gui);
        gui->build();
        EXPECT_EQ(static_cast<bool>(gui->findComponent(L"tab_finishing")), c.page);
        EXPECT_EQ(leftBoxes.record.setups, c.page ? Texts{"finishing_common_leftbox"} : Texts{});
    }
}

// Before the model's first emission every detail control is off; "ZVQ" has no booklet or poster.
TEST_F(Finishing, TheSetUpDisablesTheDetailsAndTrimsTheZvqSeries) {
    for (const char* number : {"", "ZVQ"}) {
        SCOPED_TRACE(number);
        setUp();
        host->getConfig()["UIMode"] = "DocProp";
        modelValues()["ModelNumber"] = number;
        modelValues()["_2SidePrinting"] = "LongEdge";
        modelValues()["Nin1"] = "_4in1";
        SmartPtr<FinishingPlugin> plugin = makeFinishing();
        plugin->setEnabled(true);
        SmartPtr<XUL::GUI> gui(new XUL::GUI(host->getToolkit(), L"root_document", nullptr));
        gui->addDocumentPart(XUL::rootTabPanelPart());
        plugin->configureUI(gui);
        gui->build();
        for (const wchar_t* id : {L"BookletDetails", L"Nin1Direction", L"nupdir", L"Nin1Border",
                                  L"btn_FnshCustomMargin", L"btn_FnshPosterPrint"})
            EXPECT_FALSE(gui->findComponent(id)->isEnabled()) << narrow(id);
        // n-up is on: the rotation is left to the model's emission.
        EXPECT_TRUE(gui->findComponent(L"Nin1Rotation")->isEnabled());
        SmartPtr<XUL::ListBox> sides = gui->findComponent(L"_2SidePrinting");
        const bool zvq = std::string(number) == "ZVQ";
        EXPECT_EQ(FinishingPlugin::indexOfItem(L"Booklet", sides->getData()) >= 0, !zvq);
        for (const wchar_t* id :
             {L"BookletDetails", L"chkPosterPrint", L"btn_FnshPosterPrint", L"sepPosterPrint"})
            EXPECT_EQ(gui->findComponent(id)->isVisible(), !zvq) << narrow(id);
        host.reset();
    }
}

TEST_F(Finishing, AChangeReachesItsHandlersInTheOrderOfConnection) {
    runHost("DocProp");
    Texts ran;
    finishing().handlerProbe = [&](const char* handler) { ran.push_back(handler); };
    change("Nin1", "_2in1");
    EXPECT_EQ(ran, (Texts{"updateSaddlePicture", "syncListSelection", "onNupChanged",
                          "updateNupDirectionPictures", "update2SidedPictures"}));
    ran.clear();
    change("_2SidePrinting", "LongEdge");
    EXPECT_EQ(ran, (Texts{"updateSaddlePicture", "syncListSelection", "on2SidedChanged"}));
    EXPECT_EQ(modelValue("_Explicit2SidePrinting"), "LongEdge");
}

TEST_F(Finishing, BookletChecksThePaperFirstAndEveryChoiceIsRecordedAsExplicit) {
    struct Case {
        const char* name;
        Values before;
        const wchar_t* choice;
        Texts changes; // in order
    };
    const std::vector<Case> cases = {
        {"a listed paper on the original size",
         {{"PaperSize", "A4"}, {"PrintPaperSize", "Original"}, {"OriginalPaperSize", "A5"}},
         L"Booklet",
         {"PrintPaperSize=A5", "_2SidePrinting=Booklet", "_Explicit2SidePrinting=Booklet"}},
        {"a paper outside the list",
         {{"PaperSize", "Tabloid"}, {"PrintPaperSize", "A3"}},
         L"Booklet",
         {"PrintPaperSize=A4", "_2SidePrinting=Booklet", "_Explicit2SidePrinting=Booklet"}},
        {"a family that keeps any paper",
         {{"PaperSize", "Tabloid"}, {"PrintPaperSize", "A3"}, {"ModelSelection", "Dunmere"}},
         L"Booklet",
         {"_2SidePrinting=Booklet", "_Explicit2SidePrinting=Booklet"}},
        {"another 2-sided choice",
         {{"PaperSize", "Tabloid"}, {"PrintPaperSize", "Original"}},
         L"LongEdge",
         {"_2SidePrinting=LongEdge", "_Explicit2SidePrinting=LongEdge"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshHost();
        runHost("DocProp");
        change("_2SidePrinting", "None");
        for (const auto& [feature, value] : c.before) {
            if (feature == "PaperSize" || feature == "ModelSelection")
                modelValues()[feature] = value;
            else
                change(feature.c_str(), value.c_str());
        }
        ChangeLog log(*host->model(), {"PrintPaperSize", "_2SidePrinting", "_Explicit2SidePrinting"});
        select(L"_2SidePrinting", c.choice);
        EXPECT_EQ(log.changes, c.changes);
        if (std::wstring(c.choice) == L"Booklet" && c.changes.size() == 3) {
            EXPECT_EQ(modelValue("PaperSize"), c.changes[0].substr(std::string("PrintPaperSize=").size()));
        }
    }
}

// The package's rules: a booklet greys the n-up counts it cannot take and turns poster print off.
TEST_F(Finishing, BookletGreysTheLargerNupCountsAndEndsPosterPrint) {
    runHost("DocProp");
    change("Nin1", "_4in1");
    change("PosterPrint", "_2x2");
    ASSERT_TRUE(checked(L"chkPosterPrint"));
    change("_2SidePrinting", "Booklet");
    EXPECT_EQ(modelValue("Nin1"), "None");
    EXPECT_EQ(modelValue("PosterPrint"), "None");
    EXPECT_EQ(items(L"Nin1")->selectedItem().getId(), L"None");
    for (const wchar_t* id : {L"_4in1", L"_6in1", L"_8in1", L"_9in1", L"_16in1"})
        EXPECT_EQ(stateOf(L"Nin1", id), XUL::StateDisabled) << narrow(id);
    EXPECT_EQ(stateOf(L"Nin1", L"_2in1"), XUL::StateNormal);
    EXPECT_FALSE(checked(L"chkPosterPrint"));
    EXPECT_FALSE(enabled(L"chkPosterPrint")) << "the 4x4 layout is disabled";
    EXPECT_TRUE(enabled(L"BookletDetails"));
    // n-up off under booklet keeps the rotation available.
    EXPECT_TRUE(enabled(L"Nin1Rotation"));
    change("_2SidePrinting", "LongEdge");
    EXPECT_EQ(stateOf(L"Nin1", L"_4in1"), XUL::StateNormal);
    EXPECT_TRUE(enabled(L"chkPosterPrint"));
    EXPECT_FALSE(enabled(L"Nin1Rotation"));
}

TEST_F(Finishing, ADisabledSelectionMovesToTheFirstAvailableItem) {
    runHost("DocProp");
    SmartPtr<XUL::DefaultListData> staple = items(L"Staple");
    change("Staple", "Corner");
    size_t notices = 0;
    struct Counter : SignalTarget {
        size_t& count;
        explicit Counter(size_t& count) : count(count) {}
        void onChange(XUL::ListDataEventArg) { ++count; }
    } counter(notices);
    staple->onContentChange.connect(&counter, &Counter::onChange);
    for (const char* option : {"None", "Corner"}) {
        ModelEnableChange change(*host->model(), "Staple", option, false);
        finishing().syncListItemEnabled(change);
    }
    EXPECT_EQ(staple->selectedItem().getId(), L"TwoStaples") << "not the disabled first item";
    EXPECT_EQ(stateOf(L"Staple", L"Corner"), XUL::StateDisabled);
    EXPECT_GE(notices, 2u) << "the list's views hear of both states";
    // A value the list lacks changes nothing and raises nothing.
    ModelSelectionChange unknown(*host->model(), "Staple", PropertyValue(), PropertyValue("Stitch"));
    EXPECT_NO_THROW(finishing().syncListSelection(unknown));
    EXPECT_EQ(staple->selectedItem().getId(), L"TwoStaples");
}

TEST_F(Finishing, PosterPrintSwitchesOnWithTheRememberedLayout) {
    runHost("DocProp");
    finishing().posterLayout = "_4x4";
    leftBoxes.clickRestore();
    EXPECT_EQ(finishing().posterLayout, "_2x2");
    SmartPtr<XUL::CheckBox> poster = widget(L"chkPosterPrint");
    poster->setChecked(true);
    finishing().onPosterToggled(EventArg<XUL::Toggle>(SmartPtr<XUL::Toggle>(poster)));
    EXPECT_EQ(modelValue("PosterPrint"), "_2x2");
    EXPECT_TRUE(enabled(L"btn_FnshPosterPrint"));
    // Only the 4x4 layout's enable change reaches the check box.
    ModelEnableChange twoByTwo(*host->model(), "PosterPrint", "_2x2", false);
    finishing().onPosterEnabled(twoByTwo);
    EXPECT_TRUE(enabled(L"chkPosterPrint"));
    EXPECT_TRUE(checked(L"chkPosterPrint"));
}

TEST_F(Finishing, RestoringDefaultsChoosesTheConfiguredSides) {
    struct Case {
        int duplexing;
        const char* mode;
        const char* region;
        std::optional<const char*> sides; // none: left as it was
    };
    const Case cases[] = {
        {0, "", "", "None"},
        {1, "", "", "LongEdge"},
        {2, "Duplex", "uscanada", "LongEdge"},
        {2, "Simplex", "europe", "None"},
        {2, "", "europe", "LongEdge"},
        {2, "", "invalid", "LongEdge"},
        {2, "", "", "LongEdge"},
        {2, "", "uscanada", "None"},
        {3, "", "", std::nullopt},
    };
    runHost("DocProp");
    modelValues()["XMLCustomisation"] = "true";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.duplexing) + " " + c.mode + " " + c.region);
        change("_2SidePrinting", "ShortEdge");
        modelValues()["DefaultDuplexing"] = c.duplexing;
        modelValues()["DefaultDuplexMode"] = c.mode;
        modelValues()["MFPRegion"] = c.region;
        finishing().onRestoreAllDefaults(EventArg<XUL::Button>(nullptr));
        EXPECT_EQ(modelValue("_2SidePrinting"), c.sides.value_or("ShortEdge"));
    }
    // A modified configuration only resets the remembered poster layout.
    host->getConfig()["orvelle.pdc.modified"] = "true";
    finishing().posterLayout = "_3x3";
    change("_2SidePrinting", "ShortEdge");
    modelValues()["DefaultDuplexing"] = 0;
    finishing().onRestoreAllDefaults(EventArg<XUL::Button>(nullptr));
    EXPECT_EQ(modelValue("_2SidePrinting"), "ShortEdge");
    EXPECT_EQ(finishing().posterLayout, "_2x2");
}

TEST_F(Finishing, FoldingIsHiddenForItsFamilies) {
    struct Case {
        Values model;
        bool shown;
    };
    const std::vector<Case> cases = {
        {{{"ModelSelection", "Universal"}}, false}, {{{"ModelSelection", "EX-KELVARN"}}, false},
        {{{"MervaleModel", "LOWLOW"}}, false},      {{{"MervaleModel", "LOW"}}, false},
        {{{"ModelSelection", "Dunmere"}}, false},   {{{"ModelSelection", "Ferrow"}}, false},
        {{{"ModelSelection", "Lomaris"}}, false},   {{{"Cv3Model", "True"}}, false},
        {{{"ModelSelection", "Corlis"}}, true},
    };
    runHost("DocProp");
    for (const Case& c : cases) {
        for (const char* feature : {"ModelSelection", "MervaleModel", "Cv3Model"})
            modelValues()[feature] = c.model.count(feature) ? c.model.at(feature) : "";
        ModelEnableChange change(*host->model(), "Folding", "None", true);
        finishing().onFoldingEnabled(change);
        EXPECT_EQ(widget(L"Folding")->isVisible(), c.shown) << c.model.begin()->second;
        EXPECT_EQ(widget(L"FoldingLbl")->isVisible(), c.shown);
    }
}

TEST_F(Finishing, TheChoicesShowThePicturesOfTheirSettings) {
    runHost("DocProp");
    // Copy handling and 2-sided by the sheet's real orientation; the booklet picture only with
    // n-up counts a booklet takes.
    change("Nin1", "_4in1");
    change("RealOrientation", "Landscape");
    EXPECT_TRUE(shows(L"CopyHandling", L"Sort", "0201_LS.bmp"));
    EXPECT_TRUE(shows(L"CopyHandling", L"RotatedSort", "0201_LA.bmp"));
    EXPECT_TRUE(shows(L"_2SidePrinting", L"LongEdge", "0202_LL.bmp"));
    EXPECT_TRUE(shows(L"_2SidePrinting", L"Booklet", "0202_BP.bmp")) << "kept from the first emission";
    change("RealOrientation", "ReversePortrait");
    EXPECT_TRUE(shows(L"CopyHandling", L"Group", "0201_LG.bmp")) << "only Portrait is portrait here";
    change("RealOrientation", "Portrait");
    EXPECT_TRUE(shows(L"Nin1Rotation", L"RotateEnabled", "0203_NUP_P2.bmp"));

    // The saddle picture.
    struct Saddle {
        const char* orientation;
        const char* nup;
        const char* sides;
        const char* picture;
    };
    const Saddle saddles[] = {
        {"Portrait", "_2in1", "Booklet", "0204_CDP.bmp"},
        {"Portrait", "_4in1", "LongEdge", "0204_CDP.bmp"},
        {"ReverseLandscape", "None", "None", "0204_CDL.bmp"},
        {"Landscape", "_2in1", "None", "0204_CDP.bmp"},
        {"Portrait", "None", "Booklet", "0204_CDL.bmp"},
    };
    for (const Saddle& s : saddles) {
        change("_2SidePrinting", "None");
        change("Orientation", s.orientation);
        change("Nin1", s.nup);
        change("_2SidePrinting", s.sides);
        EXPECT_TRUE(shows(L"Staple", L"Saddle", s.picture))
            << s.orientation << " " << s.nup << " " << s.sides;
    }

    // n-up pictures and directions; reverse portrait is portrait for them.
    change("_2SidePrinting", "None");
    change("Orientation", "ReversePortrait");
    change("Nin1", "_4in1");
    EXPECT_TRUE(shows(L"Nin1", L"_16in1", "0203_16P.bmp"));
    EXPECT_TRUE(shows(L"Nin1Direction", L"R2LC", "D_PR4LC.bmp"));
    const auto hidden = [&](const wchar_t* id) {
        return (stateOf(L"Nin1Direction", id) & XUL::StateHidden) != 0;
    };
    EXPECT_FALSE(hidden(L"R2LC"));
    change("Nin1", "_9in1");
    EXPECT_TRUE(hidden(L"R2L") && hidden(L"L2RC") && hidden(L"R2LC"));
    EXPECT_TRUE(shows(L"Nin1Direction", L"L2R", "D_PL916R.bmp"));
    EXPECT_TRUE(shows(L"Nin1Direction", L"R2LC", "D_PR4LC.bmp")) << "left in place";
    change("Orientation", "Landscape");
    change("Nin1", "_2in1");
    EXPECT_TRUE(shows(L"Nin1Direction", L"L2R", "D_LT2B.bmp"));
    EXPECT_FALSE(hidden(L"R2L"));
    EXPECT_TRUE(hidden(L"L2RC"));
    EXPECT_TRUE(shows(L"Nin1", L"_2in1", "0203_2L.bmp"));
}

TEST_F(Finishing, ThePosterDetailsFollowTheModelWhileOpenAndSetTheCheckedLayout) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        freshHost();
        SmartPtr<XUL::GUI> dialog;
        runSheet({[&](const Win::LoopTurn&) {
                      change("Orientation", "Landscape");
                      modelValues()["Color"] = "Black-White";
                      change("PosterPrint", "_2x2");
                      finishing().onPosterDetailsClicked(EventArg<XUL::Button>(nullptr));
                  },
                  [&](const Win::LoopTurn& turn) {
                      dialog = host->getGUI()->findSubDialog(kPosterDialog);
                      ASSERT_TRUE(dialog);
                      const wchar_t* const layouts[] = {L"1x2", L"2x2", L"3x3", L"4x4"};
                      for (int n = 1; n <= 4; ++n) {
                          SmartPtr<XUL::StaticImage> image =
                              dialog->findComponent(std::wstring(L"img_posterprint_") + layouts[n - 1]);
                          ASSERT_TRUE(image);
                          EXPECT_EQ(image->getImage().get(),
                                    host->getToolkit()
                                        ->loadImage(L"chrome://base/content/bitmaps/xx01_GLPP" +
                                                    std::to_wstring(n) + L".bmp")
                                        .get());
                      }
                      EXPECT_TRUE(finishing().posterRadio2x2->isChecked());
                      change("PosterPrint", "_3x3");
                      EXPECT_TRUE(finishing().posterRadio3x3->isChecked()) << "the radios follow the model";
                      finishing().posterRadio4x4->setChecked(true);
                      finishing().posterRadio3x3->setChecked(false);
                      SmartPtr<XUL::SubDialog> root = dialog->getRoot();
                      Win::click(windowOf(ok ? *root->getOKButton() : *root->getCancelButton()));
                      (void)turn;
                  },
                  [&](const Win::LoopTurn&) {
                      EXPECT_EQ(modelValue("PosterPrint"), ok ? "_4x4" : "_3x3");
                      EXPECT_EQ(finishing().posterLayout, modelValue("PosterPrint"));
                      // After the dialog closed a model change reaches none of its radios.
                      finishing().posterRadio1x2->setChecked(false);
                      change("PosterPrint", "_1x2");
                      EXPECT_FALSE(finishing().posterRadio1x2->isChecked());
                  }});
    }
}

} // namespace
