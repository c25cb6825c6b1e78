// The Basic page's paper source and paper type on a printer's document sheet: a drawer brings its
// paper, a paper the drawer lacks hands the choice back to automatic selection, the bypass
// confirmation and the tab paper dialog appear when due, profiles and defaults reach the tab
// paper store, and the generic option lists follow the model.
#include "tests/fixture/BasicTabFixture.h"

#include "model/LoadProfileEventArg.h"
#include "model/SetDefaultsEventArg.h"
#include "paper/TabPaperDialog.h"
#include "qvplatform/Controls.h"
#include "ui/components/dialogs/SubDialog.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

using Values = std::map<std::string, std::string>;

const wchar_t* const kBypassDialog = L"chrome://base/content/dlg_confirmbypass.xul";
const wchar_t* const kTabPaperDialog = L"chrome://base/content/dlg_tabpaper.xul";
const wchar_t* const kBookletDialog = L"chrome://base/content/dlg_bookletdetails.xul";

// At each selection change of the watched features, the model's values of all of them: what a
// handler of that change sees.
class Snapshots : public SignalTarget {
public:
    // The same slot is connected once per feature. A transition that changes three watched
    // features therefore leaves three snapshots, each with all the values.
    Snapshots(Model& model, std::vector<std::string> features)
        : model_(model), features_(std::move(features)) {
        for (const std::string& feature : features_)
            model.onSelectionChange(feature).connect(this, &Snapshots::onChange);
    }
    // The values are read from the model and not from the change. A snapshot with one new and one
    // old value would show that the features were changed one after another.
    void onChange(ModelSelectionChange&) {
        Values values;
        for (const std::string& feature : features_)
            values[feature] = settingText(model_.getValue(feature));
        seen.push_back(values);
    }
    std::vector<Values> seen;

private:
    Model& model_;
    std::vector<std::string> features_;
};

class BasicPaperSource : public QvTesting::BasicTabFixture {
protected:
    // The host is not run here, because some tests run it once and others build a new sheet for
    // each row.
    void SetUp() override {
        BasicTabFixture::SetUp();
        addForm(L"Card", 100000, 148000);
    }
    // The fourth drawer holds the custom form "Card" (a stored device setting, which a defaults
    // file cannot give).
    void loadCardIntoDrawer4() {
        // A custom form takes two settings: the size says "Custom" and the second one names the
        // form.
        modelValues()["Drawer4_PaperSize"] = "Custom";
        modelValues()["CustomDrawer4_PaperSize"] = "Card";
    }

    Values values(std::initializer_list<const char*> features) {
        Values out;
        for (const char* feature : features)
            out[feature] = modelValue(feature);
        return out;
    }
    // The user picks the item with this id in the list's window.
    Step pick(const wchar_t* list, std::wstring id) {
        // The step looks up the window and the index when it runs. The list of steps is put
        // together before the sheet exists, so neither could be found earlier.
        return [this, list, id](const Win::LoopTurn&) {
            Win::chooseComboRow(windowOf(*widget(list)), static_cast<int>(listOf(list)->getIndex(id)));
        };
    }
    // The next run builds a new host, as a new sheet would.
    void freshHost() {
        // The pages are destroyed while their host still exists, and the host is released after
        // them.
        sheet.destroyPages();
        host.reset();
    }
    Step then(std::function<void()> what) {
        return [what](const Win::LoopTurn&) { what(); };
    }
    // The dialog `url` over the page is the loop's window: it is counted and its OK pressed.
    Step answer(const wchar_t* url, int& count) {
        // The counter is held by reference and must outlive the run of the sheet. An assertion
        // that fails in here leaves only this step, so the tests check the counter again after the
        // run.
        return [this, url, &count](const Win::LoopTurn& turn) {
            SmartPtr<XUL::GUI> dialog = host->getGUI()->findSubDialog(url);
            ASSERT_TRUE(dialog) << narrow(url) << " is not open";
            SmartPtr<XUL::Visible> root = dialog->getRoot();
            ASSERT_TRUE(root && root->isRealised());
            // The dialog's own window must be the one whose loop is turning. This shows that it is
            // open modally and has not merely been created.
            ASSERT_EQ(windowOf(*root), turn.window);
            ++count;
            // A dialog with buttons is ended by its OK button. Any other is closed through its
            // window, so that its loop ends and the next step gets its turn.
            if (SmartPtr<XUL::SubDialog> withButtons = root)
                Win::click(windowOf(*withButtons->getOKButton()));
            else
                Win::close(turn.window);
        };
    }
    size_t countOf(const std::string& handler) {
        // This counts from the last time `ran` was cleared, not from the start of the sheet.
        return static_cast<size_t>(std::count(ran.begin(), ran.end(), handler));
    }
};

TEST_F(BasicPaperSource, ADrawerPickBringsItsPaperInOneTransition) {
    // Drawer2 brings plain A4 and empties the custom name, Drawer4 brings its "Card" form with
    // Thick1, and "Auto" has no paper of its own, so A3 and Thick1 stay.
    struct Case {
        const wchar_t* source;
        Values after;
    };
    // From A3 Thick1 on the bypass tray.
    const Case cases[] = {
        {L"Drawer2",
         {{"PaperSource", "Drawer2"},
          {"PaperType", "Plain"},
          {"PrintPaperSize", "A4"},
          {"CustomPrintPaperSize", ""}}},
        {L"Drawer4",
         {{"PaperSource", "Drawer4"},
          {"PaperType", "Thick1"},
          {"PrintPaperSize", "Custom"},
          {"CustomPrintPaperSize", "Card"}}},
        {L"Auto",
         {{"PaperSource", "Auto"},
          {"PaperType", "Thick1"},
          {"PrintPaperSize", "A3"},
          {"CustomPrintPaperSize", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.source));
        freshHost();
        // Declared outside the steps, because one step creates the recorder and a later one reads
        // it.
        std::unique_ptr<Snapshots> snapshots;
        runSheet(
            {then([&] {
                 // The drawer's content must be set before the pick, since the pick's handler
                 // takes the paper from there.
                 loadCardIntoDrawer4();
                 // No drawer to follow, and no confirmation while the start is set.
                 host->isLoadingSettings(true);
                 change("PaperSource", "Bypass");
                 change("CustomPrintPaperSize", "");
                 change("PrintPaperSize", "A3");
                 change("PaperType", "Thick1");
                 host->isLoadingSettings(false);
                 // The recorder is connected after the starting values are set, so its first
                 // snapshot belongs to the pick.
                 snapshots = std::make_unique<Snapshots>(
                     *host->model(), std::vector<std::string>{"PaperSource", "PaperType", "PrintPaperSize"});
             }),
             pick(L"PaperSource", c.source), then([&] {
                 EXPECT_EQ(values({"PaperSource", "PaperType", "PrintPaperSize", "CustomPrintPaperSize"}),
                           c.after);
                 // The first handler to hear of the pick already sees all of it.
                 ASSERT_FALSE(snapshots->seen.empty());
                 // "CustomPrintPaperSize" is not among the watched features, so it is taken out
                 // before the comparison with a snapshot.
                 Values first = c.after;
                 first.erase("CustomPrintPaperSize");
                 EXPECT_EQ(snapshots->seen.front(), first);
             })});
        // The recorder refers to the model, so it goes before the next row replaces the host.
        snapshots.reset();
    }
}

TEST_F(BasicPaperSource, APaperTypeTheDrawerLacksHandsTheSourceBackToAuto) {
    struct Case {
        const char* source;
        const wchar_t* type;
        Values after;
    };
    // Drawer2 holds plain paper, so picking Thick1 moves the source to "Auto", while picking Plain
    // leaves it. "Auto" and "Bypass" are tied to no drawer paper and keep their place. The heading
    // "Heavy_WGT" leaves the type at Plain, but still costs Drawer2 the selection.
    const Case cases[] = {
        {"Drawer2", L"Thick1", {{"PaperSource", "Auto"}, {"PaperType", "Thick1"}}},
        {"Drawer2", L"Plain", {{"PaperSource", "Drawer2"}, {"PaperType", "Plain"}}},
        {"Auto", L"Transparency", {{"PaperSource", "Auto"}, {"PaperType", "Transparency"}}},
        {"Bypass", L"Thick1", {{"PaperSource", "Bypass"}, {"PaperType", "Thick1"}}},
        // A weights heading is no paper type, yet the drawer does not hold it either.
        {"Drawer2", L"Heavy_WGT", {{"PaperSource", "Auto"}, {"PaperType", "Plain"}}},
        {"Auto", L"Heavy_WGT", {{"PaperSource", "Auto"}, {"PaperType", "Plain"}}},
    };
    runHost("DocProp");
    SmartPtr<XUL::ComboBox> box = widget(L"PaperType");
    SmartPtr<XUL::DefaultListData> list = box->getData();
    // No confirmation is due for these papers; the loading count keeps the prompt away anyway.
    host->isLoadingSettings(true);
    for (const Case& c : cases) {
        // The source is set before the type, because choosing a drawer also brings the drawer's
        // paper type and would overwrite a type set earlier.
        change("PaperSource", c.source);
        change("PaperType", "Plain");
        basic().onPaperTypePicked(EventArg<XUL::ComboBox>(box, list->getIndex(c.type)));
        EXPECT_EQ(values({"PaperSource", "PaperType"}), c.after) << c.source << " " << narrow(c.type);
    }
    host->isLoadingSettings(false);
}

// A source chosen by anything but the list (rules, profiles, tickets) brings the drawer's paper
// after the change that chose it.
TEST_F(BasicPaperSource, ADrawerChosenElsewhereKeepsAChosenPrintSizeAndFillsInOriginal) {
    struct Case {
        const char* print;
        const char* source;
        Values after;
    };
    // A chosen A3 survives the change to Drawer2, though the paper type still follows the drawer.
    // "Original" is no definite size, so the drawer's size replaces it: A4 from Drawer2, the
    // "Card" form from Drawer4. "Auto" brings nothing.
    const Case cases[] = {
        {"A3", "Drawer2", {{"PrintPaperSize", "A3"}, {"PaperType", "Plain"}, {"CustomPrintPaperSize", ""}}},
        {"Original",
         "Drawer2",
         {{"PrintPaperSize", "A4"}, {"PaperType", "Plain"}, {"CustomPrintPaperSize", ""}}},
        {"Original",
         "Drawer4",
         {{"PrintPaperSize", "Custom"}, {"PaperType", "Thick1"}, {"CustomPrintPaperSize", "Card"}}},
        {"Original",
         "Auto",
         {{"PrintPaperSize", "Original"}, {"PaperType", "Transparency"}, {"CustomPrintPaperSize", ""}}},
    };
    runHost("DocProp");
    loadCardIntoDrawer4();
    for (const Case& c : cases) {
        // Going back to "Auto" makes the drawer below a real change even when two rows use the
        // same one, and it lets the next three settings stand without a drawer replacing them.
        change("PaperSource", "Auto");
        change("CustomPrintPaperSize", "");
        change("PrintPaperSize", c.print);
        change("PaperType", "Transparency");
        // The source comes last, so that its handler meets the sizes and the type just set.
        change("PaperSource", c.source);
        EXPECT_EQ(values({"PrintPaperSize", "PaperType", "CustomPrintPaperSize"}), c.after)
            << c.print << " " << c.source;
    }
}

TEST_F(BasicPaperSource, TheBypassTrayIsConfirmedOnceWhenChosenFromAnotherSource) {
    int shown = 0;
    runSheet({then([&] {
                  // Transparencies need the bypass tray: the confirmation is due.
                  change("PaperType", "Transparency");
                  // The confirmation opens during this change, and the next step answers it while
                  // this one is still waiting.
                  change("PaperSource", "Bypass");
              }),
              answer(kBypassDialog, shown), then([&] {
                  EXPECT_EQ(shown, 1);
                  // Bypass to bypass again, then while settings load, then with the booklet details
                  // open: nothing is asked.
                  ModelSelectionChange again(*host->model(), "PaperSource", PropertyValue("Bypass"),
                                             PropertyValue("Bypass"));
                  // Old and new value are both "Bypass", a change the model is not asked to make,
                  // so the handler is called directly.
                  basic().onBypassSourceChanged(again);
                  // The source must leave the bypass tray before each further try, or nothing
                  // would be chosen from another source.
                  change("PaperSource", "Auto");
                  host->isLoadingSettings(true);
                  change("PaperSource", "Bypass");
                  host->isLoadingSettings(false);
                  change("PaperSource", "Auto");
                  // The booklet dialog is only created and held by this pointer, without being
                  // shown. Being found as a sub-dialog is enough to suppress the question.
                  SmartPtr<XUL::GUI> booklet(
                      new XUL::GUI(host->getToolkit(), kBookletDialog, host->getGUI().get()));
                  ASSERT_TRUE(host->getGUI()->findSubDialog(kBookletDialog));
                  change("PaperSource", "Bypass");
                  // Five changes of the source and the direct call make six runs. The handler was
                  // thus reached each time and decided itself not to ask.
                  EXPECT_EQ(countOf("onBypassSourceChanged"), 6u);
              })});
    EXPECT_EQ(shown, 1);
}

TEST_F(BasicPaperSource, ThePostcardTypeIsTakenOnlyWhenItIsFirstAskedFor) {
    runHost("DocProp");
    change("PaperType", "Plain");
    change("ThickPaperTypeForPostcard", "Thick1");
    EXPECT_EQ(modelValue("PaperType"), "Thick1");
    // The type is put back to Plain by hand, so that a second adoption on the change to "False"
    // would be noticed.
    change("PaperType", "Plain");
    change("ThickPaperTypeForPostcard", "False");
    EXPECT_EQ(modelValue("PaperType"), "Plain");
}

TEST_F(BasicPaperSource, TabPaperOpensItsDialogFromTheQueueAfterThePick) {
    int shown = 0;
    // Starting from A3 makes the pick of A4 a real change. It shows that an ordinary size opens no
    // tab paper dialog.
    runSheet({then([&] { change("PrintPaperSize", "A3"); }), pick(L"PrintPaperSize", L"A4"), then([&] {
                  EXPECT_FALSE(host->getGUI()->findSubDialog(kTabPaperDialog));
                  // The log of handlers is emptied after the A4 pick, so the comparison below
                  // covers the tab paper pick alone.
                  ran.clear();
              }),
              pick(L"PrintPaperSize", L"A4Tab"), answer(kTabPaperDialog, shown), then([&] {
                  EXPECT_EQ(shown, 1);
                  // The pick's handlers had returned before the request ran.
                  EXPECT_EQ(ran, (std::vector<std::string>{"onTabPaperSizePicked", "onTabPaperRequest"}));
                  EXPECT_EQ(modelValue("PrintPaperSize"), "A4Tab");
                  // The dialog object stays with the page after it is closed, and its store keeps
                  // the tab paper settings.
                  ASSERT_TRUE(basic().tabPaperDialog);
              })});
    EXPECT_EQ(shown, 1);
}

TEST_F(BasicPaperSource, ADrawerOfTabPaperOpensTheDialogForThreeFamiliesOnly) {
    struct Case {
        const char* family;
        bool opens;
    };
    // The drawer is the same in all rows, so the family alone decides. An empty family counts as
    // none of the three.
    const Case cases[] = {
        {"Universal", true}, {"EX-KELVARN", true}, {"Brevan", true}, {"Corlis", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        freshHost();
        int shown = 0;
        // In rows where no dialog may open, a step that does nothing takes the place of the
        // answer, before the requests are counted.
        runSheet({then([&] {
                      // The family is written directly into the values before the source changes,
                      // so it is already in place when the change is handled.
                      modelValues()["ModelSelection"] = c.family;
                      change("PaperSource", "Drawer3");
                  }),
                  c.opens ? answer(kTabPaperDialog, shown) : then([] {}),
                  then([&] { EXPECT_EQ(countOf("onTabPaperRequest"), c.opens ? 1u : 0u); })});
        EXPECT_EQ(shown, c.opens ? 1 : 0);
        // The handler log outlives the host, so it is emptied for the next row's count.
        ran.clear();
    }
}

TEST_F(BasicPaperSource, ALoadedProfileWithTabPaperFillsTheStoreAndASettingsDocumentDoesNot) {
    runHost("DocProp");
    change("PrintPaperSize", "A4Tab");
    modelValues()["TabPaperManufacturer"] = "Custom";
    modelValues()["TabPaperExtension"] = "15000";
    modelValues()["TabPaperShift"] = "2000";
    modelValues()["TabPaperUnits"] = "MilliMeter";
    // The flag false stands for a settings document. Tab paper is selected and its values are set,
    // so the flag alone keeps the store from being made.
    host->loadProfileSignal.emit(
        LoadProfileEventArg(false, SmartPtr<State::Transition>(new State::Transition())));
    EXPECT_FALSE(basic().tabPaperDialog);
    host->loadProfileSignal.emit(LoadProfileEventArg(true, SmartPtr<State::Transition>()));
    ASSERT_TRUE(basic().tabPaperDialog);
    // The store is keyed by the paper size. This reference is used again after the last signal, to
    // see whether the same entry was overwritten.
    Property& stored = basic().tabPaperDialog->store()["A4Tab"];
    EXPECT_EQ(settingText(stored["TabPaperManufacturer"]), "Custom");
    EXPECT_EQ(settingText(stored["TabPaperExtension"]), "15000");
    EXPECT_EQ(settingText(stored["TabPaperShift"]), "2000");
    // The store calls this value "Units", while the model calls it "TabPaperUnits"; the other
    // three have the same name on both sides.
    EXPECT_EQ(settingText(stored["Units"]), "MilliMeter");
    // Without tab paper nothing is copied.
    change("PrintPaperSize", "A4");
    // The new extension differs from the stored 15000, so a copy made in spite of the plain A4
    // would show.
    modelValues()["TabPaperExtension"] = "9000";
    host->loadProfileSignal.emit(LoadProfileEventArg(true, SmartPtr<State::Transition>()));
    EXPECT_EQ(settingText(stored["TabPaperExtension"]), "15000");
}

TEST_F(BasicPaperSource, SetDefaultsResetsTheTabPaperStoreOnlyWithThePrintSizeAndAlwaysEmptiesTheRules) {
    struct Case {
        std::vector<std::string> features;
        bool reset;
    };
    // Only a feature list that contains "PrintPaperSize" resets the store. An empty list does not
    // stand for all features.
    const Case cases[] = {{{"Color", "PrintPaperSize"}, true}, {{"Color"}, false}, {{}, false}};
    runHost("DocProp");
    change("PrintPaperSize", "A4Tab");
    for (const Case& c : cases) {
        modelValues()["TabPaperExtension"] = "15000";
        // The first row makes the dialog and the later ones use it again.
        if (!basic().tabPaperDialog)
            basic().tabPaperDialog = new TabPaperDialog(*host, host->getGUI(), false);
        // The extension of 15000 is copied in for every row, because the first row's reset has
        // removed it from the store.
        basic().tabPaperDialog->copyFromModel("A4Tab");
        // The remembered colour mode and the printer's rules are filled again for each row, since
        // both must be emptied whatever features are listed.
        basic().twinColorRenderMode = "BlueAndBlack";
        PrinterRegistry(L"Office", L"RulesBasedPrintings").setValue(std::vector<std::wstring>{L"rule"});
        std::vector<std::string> features = c.features;
        PropertyManager defaults;
        host->setDefaultsSignal.emit(
            SetDefaultsEventArg(features, defaults, SmartPtr<State::Transition>(new State::Transition())));
        const std::string extension =
            settingText(basic().tabPaperDialog->store()["A4Tab"]["TabPaperExtension"]);
        // The default itself is not spelled out. It is enough that the marker value 15000 has gone
        // after a reset and is still there otherwise.
        EXPECT_EQ(extension != "15000", c.reset) << features.size() << " features: " << extension;
        EXPECT_EQ(basic().twinColorRenderMode, "");
        EXPECT_EQ(
            PrinterRegistry(L"Office", L"RulesBasedPrintings").getMultiStringValue(L"RulesBasedPrintings"),
            std::vector<std::wstring>{});
    }
}

TEST_F(BasicPaperSource, SetDefaultsMakesTheTabPaperStoreFromItsDefaultsWhenThereWasNone) {
    runHost("DocProp");
    // Running the sheet must not make the dialog; otherwise the check after the signal would prove
    // nothing.
    ASSERT_FALSE(basic().tabPaperDialog);
    std::vector<std::string> features = {"PrintPaperSize"};
    PropertyManager defaults;
    host->setDefaultsSignal.emit(
        SetDefaultsEventArg(features, defaults, SmartPtr<State::Transition>(new State::Transition())));
    ASSERT_TRUE(basic().tabPaperDialog);
    // Nothing selected "A4Tab" or copied it from the model here, so the entry can come only from
    // the store's own defaults.
    EXPECT_TRUE(basic().tabPaperDialog->store().exists("A4Tab"));
}

TEST_F(BasicPaperSource, ARefusedRulesWriteIsLoggedAsAWarning) {
    runHost("DocProp");
    // The log is emptied and the refusal set up after the host has run, so the one expected line
    // belongs to the signal.
    log->clear();
    QvPlatform::Spooler::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED, -1);
    // Even an empty feature list leads to the write, because the rules are emptied regardless of
    // it.
    std::vector<std::string> features;
    PropertyManager defaults;
    host->setDefaultsSignal.emit(
        SetDefaultsEventArg(features, defaults, SmartPtr<State::Transition>(new State::Transition())));
    QvPlatform::Spooler::clearFailures();
    EXPECT_EQ(log->count("RulesBasedPrintings"), 1u) << log->text();
}

// The lists named after their features, picked by the user or changed and enabled by the model.
TEST_F(BasicPaperSource, GenericListsFollowPicksAndTheModel) {
    struct Case {
        const char* what;
        const wchar_t* list;
        std::function<void()> act;
        std::string feature;
        std::string value;     // the model's value afterwards
        std::wstring selected; // the list's selected item afterwards
    };
    // The helpers return actions instead of acting at once, because the table below is built
    // before the host runs and the lists do not exist yet.
    const auto pickIn = [this](const wchar_t* list, const wchar_t* id) {
        return [this, list, id] {
            SmartPtr<XUL::ComboBox> box = widget(list);
            basic().onListPicked(EventArg<XUL::ComboBox>(box, listOf(list)->getIndex(id)));
        };
    };
    // The other way in: the model changes first and the list has to follow.
    const auto set = [this](const char* feature, const char* value) {
        return [this, feature, value] { change(feature, value); };
    };
    const std::vector<Case> cases = {
        {"a destination pick", L"Destination", pickIn(L"Destination", L"UpperExit"), "Destination",
         "UpperExit", L"UpperExit"},
        {"a toner pick", L"TonerMode", pickIn(L"TonerMode", L"Save"), "TonerMode", "Save", L"Save"},
        {"the model's toner", L"TonerMode", set("TonerMode", "Normal"), "TonerMode", "Normal", L"Normal"},
        {"the model's source", L"PaperSource", set("PaperSource", "Bypass"), "PaperSource", "Bypass",
         L"Bypass"},
        {"the model's colour", L"Color", set("Color", "Black-White"), "Color", "Black-White", L"Black-White"},
        // A hidden item is not selected: the list stays where it was.
        {"the model's hidden destination", L"Destination",
         [this] {
             // "Inner" is chosen first, which gives the list a known, visible selection to keep.
             // Then "UpperExit" is hidden and set in the model: the setting changes while the list
             // stays at "Inner".
             change("Destination", "Inner");
             SmartPtr<XUL::DefaultListData> list = listOf(L"Destination");
             list->setHidden(list->getIndex(L"UpperExit"), true);
             change("Destination", "UpperExit");
         },
         "Destination", "UpperExit", L"Inner"},
    };
    runHost("DocProp");
    // One row sets the source to "Bypass" without a step to answer a dialog, so the loading count
    // keeps the confirmation away.
    host->isLoadingSettings(true);
    // The rows share one sheet and run in order. The toner pick leaves "Save", for example, which
    // makes the model's "Normal" in the next row a real change.
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(modelValue(c.feature), c.value) << c.what;
        EXPECT_EQ(listOf(c.list)->selectedItem().getId(), c.selected) << c.what;
    }
    host->isLoadingSettings(false);
}

TEST_F(BasicPaperSource, EnableChangesHideAndShowTheItemOfTheOption) {
    runHost("DocProp");
    SmartPtr<XUL::DefaultListData> list = listOf(L"TonerMode");
    // Disabling comes before enabling, so the item ends up visible again. The loop at the end of
    // the test relies on that.
    for (bool enabled : {false, true}) {
        ModelEnableChange change(*host->model(), "TonerMode", "Save", enabled);
        basic().onFeatureEnableChanged(change);
        XUL::ListItemState state = XUL::StateNormal;
        list->getState(list->getIndex(L"Save"), state);
        // Only the hidden bit is compared, since the state may hold other bits as well.
        EXPECT_EQ((state & XUL::StateHidden) != 0, !enabled);
    }
    // A feature the page has no list for, and an option the list lacks, change nothing.
    ModelEnableChange other(*host->model(), "NoSuchList", "Save", false);
    basic().onFeatureEnableChanged(other);
    ModelEnableChange missing(*host->model(), "TonerMode", "NoSuchOption", false);
    basic().onFeatureEnableChanged(missing);
    // Every item is checked and not just "Save", because a lookup that failed might have hidden
    // some other entry instead.
    for (uint64_t i = 0; i < list->size(); ++i)
        EXPECT_FALSE(list->at(i).getState() & XUL::StateHidden) << i;
}

} // namespace
