// The drawer paper settings dialog on the Win32 peers under a scripted user: the first opening's
// defaults, the custom forms and their two transitions, the undo store behind Cancel and OK,
// restore defaults, the lists following the model and the paper type labels.
#include "tests/fixture/SubDialogUser.h"

#include "DevDrawerSettings.h"
#include "PaperTypeLabels.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Spooler.h"
#include "testing/BuiltinForms.h"
#include "ui/components/lists/DefaultListData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// The path of ids from which the helpers of the base class find the dialog's windows.
const std::vector<std::wstring> kDialog{L"dlg_drawerSettings"};
// The sizes that the first opening sets. Bypass_PaperSize is left out because that opening must
// not touch it.
const char* const kFirstTimeSizes[] = {"Drawer1_PaperSize", "Drawer2_PaperSize", "Drawer3_PaperSize",
                                       "Drawer4_PaperSize", "LCF_PaperSize",     "ExternalLCF_PaperSize"};
const char* const kDrawerDefaultsFile = "devicesettings_drawersettings.xml";

using Values = std::vector<std::pair<const char*, const char*>>;

// Drives the drawer dialog on a real host. change() and enable() act on the model, open() runs the
// dialog with scripted steps, and the list helpers read the data behind the combo boxes. The
// dialog is kept after open(), so its lists and its undo store can still be looked at once it has
// closed.
class DrawerSettings : public QvTesting::SubDialogUser {
protected:
    void SetUp() override {
        // The base must come first, as change() needs the host it creates.
        SubDialogUser::SetUp();
        // The system language takes part in the choice between A4 and Letter on restore defaults.
        // A fixed one keeps the results from depending on the machine that runs the tests.
        QvPlatform::Locale::setSystemLangId(0x0809);
        // Past the first opening unless a test says otherwise.
        change({{"DrawersInitFlag", "True"}});
    }
    void TearDown() override {
        // The dialog was made with a plain pointer to the host and with the owner, so it has to go
        // before the base class takes those down.
        dialog = nullptr;
        SubDialogUser::TearDown();
    }
    void change(const Values& values) {
        // All the values go into one transition, so the rules see them together and not one after
        // the other.
        SmartPtr<State::Transition> t(new State::Transition());
        for (const auto& [feature, value] : values)
            t->addValueTransition(feature, PropertyValue(value));
        host->doTransition(t, false, false);
    }
    // A new host on the driver's packages as they are now, with a new owner.
    void restart() {
        // The owner was built on the old host's toolkit, so it is released before that host is
        // replaced.
        owner = nullptr;
        setUp();
        owner = new XUL::GUI(host->getToolkit(), L"owner", nullptr);
        // The new host starts with its own model values, so the flag from SetUp() has to be set
        // again, as does anything else a test had changed.
        change({{"DrawersInitFlag", "True"}});
    }
    // Shows the dialog with the steps as its user; the dialog stays for the test to look at.
    void open(const std::vector<Step>& steps) {
        // Every opening makes a new dialog, which replaces the one kept from the last call. The
        // plugin settings are the fixture's and carry over from one opening to the next.
        dialog = new DevDrawerSettings(host.get(), owner, &pluginSettings);
        // withUser() hands back what the action returns. The result of show() is not used here, so
        // the action returns a plain 0.
        withUser(steps, [&] {
            dialog->show();
            return 0;
        });
    }
    // Gives the item data behind the combo box, hidden items included. The rows of the window
    // itself hold only the shown ones.
    SmartPtr<XUL::DefaultListData> list(const wchar_t* id) {
        return SmartPtr<XUL::DefaultListData>(
            SmartPtr<XUL::ComboBox>(gui(kDialog)->findComponent(id))->getData());
    }
    std::vector<std::wstring> ids(const wchar_t* id) {
        std::vector<std::wstring> out;
        SmartPtr<XUL::DefaultListData> items = list(id);
        for (uint64_t i = 0; i < items->size(); ++i)
            out.push_back(items->at(i).getId());
        return out;
    }
    std::wstring selectedId(const wchar_t* id) {
        SmartPtr<XUL::DefaultListData> items = list(id);
        // With nothing selected the index lies outside the list, and the helper gives an empty id
        // instead of reading there.
        return items->selectedIndex() < items->size() ? items->at(items->selectedIndex()).getId() : L"";
    }
    XUL::ListItemState stateOf(const wchar_t* listId, const std::wstring& item) {
        SmartPtr<XUL::DefaultListData> items = list(listId);
        // The item has to be in the list, as its index goes to at() without a check. The same
        // holds for labelOf().
        return items->at(items->getIndex(item)).getState();
    }
    std::wstring labelOf(const wchar_t* listId, const std::wstring& item) {
        SmartPtr<XUL::DefaultListData> items = list(listId);
        return items->at(items->getIndex(item)).getLabel();
    }
    // The user picks the item of that id in the combo box (its row among the shown items).
    Step choose(const wchar_t* id, std::wstring item) {
        // The id pointer and the item are captured by value because the step runs only after
        // choose() has returned. The id must therefore be a literal or something else that lives
        // as long as the steps.
        return [this, id, item](const Win::LoopTurn&) {
            SmartPtr<XUL::DefaultListData> items = list(id);
            int row = 0;
            // Turns the item's place in the data into its row in the window, where hidden items
            // have none. With three items of which the second is hidden, the third has index 2 but
            // row 1.
            for (uint64_t i = 0; i < items->getIndex(item); ++i)
                row += items->at(i).isHidden() ? 0 : 1;
            Win::chooseComboRow(window(kDialog, id), row);
            // The messages of the choice are worked off here, so that the next step already sees
            // the model changed.
            Win::pump();
        };
    }
    // The rules' word on an option of a feature, as the engine hands it to the model.
    void enable(const char* feature, const char* option, bool enabled) {
        // Goes straight to the model and not through the host as change() does, so a test can set
        // an option's state without finding a rule that produces it. The option "Enable" stands
        // for the whole list instead of one item.
        SmartPtr<State::Transition> t(new State::Transition());
        t->addEnabledTransition(feature, option, enabled);
        host->model()->apply(t);
    }
    static void addForms(const std::vector<std::wstring>& names) {
        // The forms all have the same size, so the tests tell them apart by name alone.
        for (const std::wstring& name : names)
            QvPlatform::Spooler::addForm(QvTesting::sheetForm(name, FORM_USER, 120000, 180000));
    }

    // The dialog gets the address of this member. It is declared before the dialog so that it is
    // destroyed after it.
    PropertyManager pluginSettings;
    SmartPtr<DevDrawerSettings> dialog;
};

TEST_F(DrawerSettings, TheFirstOpeningGivesTheDrawersTheRegionsSizeAndCancelKeepsIt) {
    // The shipment culture decides the size for the first opening: "USA" gives Letter, the other
    // two give A4.
    const struct {
        const char* culture;
        const char* size;
    } cases[] = {{"USA", "Letter"}, {"International", "A4"}, {"Japan", "A4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.culture);
        // The drawers start with sizes that differ from the expected ones, so a value left alone
        // would be noticed. The init flag goes back to "False" in each round because the opening
        // before has set it to "True".
        change({{"ShipmentCulture", c.culture},
                {"Bypass_PaperSize", "Legal"},
                {"Drawer1_PaperSize", "A5"},
                {"LCF_PaperSize", "B5"},
                {"DrawersInitFlag", "False"}});
        open({look([&] { EXPECT_EQ(selectedId(L"Drawer3_PaperSize"), widen(c.size)); }),
              press(kDialog, false)});
        // The dialog was cancelled, yet the sizes stay. The defaults of the first opening are
        // therefore not among the changes that Cancel takes back.
        for (const char* feature : kFirstTimeSizes)
            EXPECT_EQ(modelValue(feature), c.size) << feature;
        EXPECT_EQ(modelValue("Bypass_PaperSize"), "Legal");
        EXPECT_EQ(modelValue("DrawersInitFlag"), "True");
        EXPECT_EQ(dialog->undoStore().size(), 0u);
    }
    // Later openings change nothing by themselves.
    change({{"Drawer1_PaperSize", "A5"}});
    open({press(kDialog, false)});
    EXPECT_EQ(modelValue("Drawer1_PaperSize"), "A5");
}

TEST_F(DrawerSettings, InPdcModeTheFirstOpeningTakesTheCustomisationsDrawersAndCancelRestoresOnlyThem) {
    // This file translates the customisation's own names. "Tray1" stands for Drawer1_PaperSize and
    // its "LetterPaper" for Letter, "Tray2" for Drawer2_PaperSize and its "A5Paper" for A5.
    QvTesting::writeToPackage(L"C:\\drivers\\Qd6ubase.zip",
                              {{"xmlcust.xml", "<QvPropertyManager>"
                                               "<Item id=\"Tray1\" value=\"Drawer1_PaperSize\">"
                                               "<Item id=\"LetterPaper\" value=\"Letter\"/></Item>"
                                               "<Item id=\"Tray2\" value=\"Drawer2_PaperSize\">"
                                               "<Item id=\"A5Paper\" value=\"A5\"/></Item>"
                                               "</QvPropertyManager>"}});
    // The printer's customised values, given in those names: Tray1 with LetterPaper must arrive in
    // the model as Drawer1_PaperSize with Letter.
    QvTesting::writeHostFile(
        L"C:\\drivers\\Qd6uval.xml",
        QvTesting::customisationDocument({{"Tray1", "LetterPaper"}, {"Tray2", "A5Paper"}}));
    // The host has to be rebuilt after both files are written to work with them. The mode and the
    // model values come afterwards, since a restart would lose them.
    restart();
    host->getConfig()["UIMode"] = "PDC";
    // All three drawers start at B5, which is neither customised size, so both the change on
    // opening and its return on Cancel can be seen.
    change({{"XMLCustomisation", "true"},
            {"Drawer1_PaperSize", "B5"},
            {"Drawer2_PaperSize", "B5"},
            {"Drawer3_PaperSize", "B5"},
            {"DrawersInitFlag", "False"}});
    open({look([&] {
              EXPECT_EQ(modelValue("Drawer1_PaperSize"), "Letter");
              EXPECT_EQ(modelValue("Drawer2_PaperSize"), "A5");
              EXPECT_EQ(selectedId(L"Drawer2_PaperSize"), L"A5");
              EXPECT_EQ(modelValue("DrawersInitFlag"), "True");
          }),
          press(kDialog, false)});
    // Here, unlike in the region's case, Cancel does put the sizes back. The flag alone stays
    // "True", so the next opening is no longer a first one.
    EXPECT_EQ(modelValue("Drawer1_PaperSize"), "B5");
    EXPECT_EQ(modelValue("Drawer2_PaperSize"), "B5");
    EXPECT_EQ(modelValue("Drawer3_PaperSize"), "B5");
    EXPECT_EQ(modelValue("DrawersInitFlag"), "True");

    // Outside PDC mode a customised printer's first opening sets nothing.
    host->getConfig()["UIMode"] = "DevProp";
    change({{"DrawersInitFlag", "False"}});
    // The dialog is left with OK, so the unchanged B5 cannot be the work of Cancel. The flag stays
    // "False" as well.
    open({press(kDialog, true)});
    EXPECT_EQ(modelValue("Drawer1_PaperSize"), "B5");
    EXPECT_EQ(modelValue("DrawersInitFlag"), "False");
}

TEST_F(DrawerSettings, TheDrawerSizeListsOfferThePrintersCustomFormsAfterTheirOwnItems) {
    // A placeholder slot still holding its built-in size is no paper of the user's.
    addForms({L"Square", L"Poster"});
    QvPlatform::Spooler::addForm(QvTesting::sheetForm(L"custom paper size 03", FORM_USER, 210000, 297000));
    // Dunmere and Ferrow offer the custom forms by their family. Universal does so only when
    // CvNModel is "True", and Corlis does not.
    const struct {
        const char* family;
        const char* generation;
        bool offered;
    } cases[] = {{"Dunmere", "False", true},
                 {"Ferrow", "False", true},
                 {"Universal", "True", true},
                 {"Universal", "False", false},
                 {"Corlis", "False", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.generation);
        change({{"ModelSelection", c.family}, {"CvNModel", c.generation}});
        open({press(kDialog, false)});
        for (const wchar_t* drawer :
             {L"Drawer1_PaperSize", L"Drawer2_PaperSize", L"Drawer3_PaperSize", L"Drawer4_PaperSize"}) {
            std::vector<std::wstring> items = ids(drawer);
            // The next line steps back two items from the end, which needs a list of at least two.
            ASSERT_GE(items.size(), 2u);
            // Three forms were added but two are expected: the placeholder is dropped, and the
            // others keep the order in which they were added. An item's id is "Custom_" and the
            // form's name, its label the name alone.
            const std::vector<std::wstring> added(items.end() - 2, items.end());
            if (c.offered) {
                EXPECT_EQ(added, (std::vector<std::wstring>{L"Custom_Square", L"Custom_Poster"}))
                    << narrow(drawer);
                EXPECT_EQ(labelOf(drawer, L"Custom_Poster"), L"Poster");
            } else {
                EXPECT_EQ(std::count(items.begin(), items.end(), L"Custom_Square"), 0);
            }
        }
        // These lists get no custom forms in any of the cases, including the families whose
        // drawers offer them.
        for (const wchar_t* other : {L"LCF_PaperSize", L"ExternalLCF_PaperSize", L"Bypass_PaperSize"}) {
            const std::vector<std::wstring> items = ids(other);
            EXPECT_EQ(std::count(items.begin(), items.end(), L"Custom_Square"), 0) << narrow(other);
        }
    }
}

TEST_F(DrawerSettings, ACustomFormRunsTwoTransitionsAndCancelPutsBackEveryValueFromBeforeItsFirstChange) {
    addForms({L"Square", L"Poster"});
    // The starting point that Cancel has to restore, with the empty form name as part of it.
    change({{"ModelSelection", "Dunmere"},
            {"Drawer3_PaperSize", "A4"},
            {"CustomDrawer3_PaperSize", ""},
            {"Drawer1_PaperSize", "B5"},
            {"OverrideDPS", "False"}});
    std::vector<std::string> order;
    // A local struct cannot use the test's variables, so it reaches the list through a pointer. It
    // notes each change as "feature=value" in the order in which the model reports it.
    struct Recorder : SignalTarget {
        std::vector<std::string>* order;
        void onChange(ModelSelectionChange& c) {
            order->push_back(c.feature + "=" + settingText(c.newValue));
        }
    } recorder;
    recorder.order = &order;
    for (const char* feature : {"Drawer3_PaperSize", "CustomDrawer3_PaperSize"})
        host->model()->onSelectionChange(feature).connect(&recorder, &Recorder::onChange);

    // The list is cleared once the dialog is open, so changes made by the opening itself do not
    // count.
    open({look([&] { order.clear(); }), choose(L"Drawer3_PaperSize", L"Custom_Poster"), look([&] {
              // The form's name must be set before the size becomes "Custom". The list looks for
              // its item by that name when the size changes, and in the reverse order it would
              // still find the old, empty name.
              EXPECT_EQ(order, (std::vector<std::string>{"CustomDrawer3_PaperSize=Poster",
                                                         "Drawer3_PaperSize=Custom"}));
              EXPECT_EQ(selectedId(L"Drawer3_PaperSize"), L"Custom_Poster");
          }),
          choose(L"Drawer1_PaperSize", L"A5"), choose(L"Drawer1_PaperSize", L"Letter"),
          clickOn(kDialog, L"OverrideDPS"), look([&] {
              EXPECT_EQ(modelValue("Drawer1_PaperSize"), "Letter");
              EXPECT_EQ(modelValue("OverrideDPS"), "True");
              // Drawer 1 went from B5 to A5 and then to Letter. The store keeps B5, the value from
              // before the first change, and not the A5 from before the last one.
              EXPECT_EQ(settingText(dialog->undoStore()["Drawer1_PaperSize"]), "B5");
          }),
          press(kDialog, false)});
    // Both halves of the custom choice return, the size and the form's name. Restoring only the
    // size would leave "Poster" behind in the model.
    EXPECT_EQ(modelValue("Drawer3_PaperSize"), "A4");
    EXPECT_EQ(modelValue("CustomDrawer3_PaperSize"), "");
    EXPECT_EQ(modelValue("Drawer1_PaperSize"), "B5");
    EXPECT_EQ(modelValue("OverrideDPS"), "False");
    EXPECT_EQ(dialog->undoStore().size(), 0u);

    // OK keeps the edits and forgets the store; a later Cancel has nothing to put back.
    open({choose(L"Drawer2_PaperSize", L"Custom_Square"), press(kDialog, true)});
    // One pick in the list becomes two model values: "Custom" as the size and the form's name in
    // the feature beside it.
    EXPECT_EQ(modelValue("Drawer2_PaperSize"), "Custom");
    EXPECT_EQ(modelValue("CustomDrawer2_PaperSize"), "Square");
    EXPECT_EQ(dialog->undoStore().size(), 0u);
    open({press(kDialog, false)});
    EXPECT_EQ(modelValue("CustomDrawer2_PaperSize"), "Square");
    // The kept custom form is selected on opening.
    EXPECT_EQ(selectedId(L"Drawer2_PaperSize"), L"Custom_Square");
}

TEST_F(DrawerSettings, AModelValueWithoutAShownItemLeavesTheSelection) {
    // A5 is selected at the start, and the three checks that follow must still find it after model
    // changes that have no item to show.
    change({{"ModelSelection", "Dunmere"}, {"Drawer1_PaperSize", "A5"}});
    addForms({L"Square"});
    open({look([&] {
              EXPECT_EQ(selectedId(L"Drawer1_PaperSize"), L"A5");
              // "Custom" with a form the printer no longer has.
              change({{"CustomDrawer1_PaperSize", "Gone"}, {"Drawer1_PaperSize", "Custom"}});
              EXPECT_EQ(selectedId(L"Drawer1_PaperSize"), L"A5");
              // A matching item that the rules hide.
              enable("Drawer1_PaperSize", "Letter", false);
              change({{"Drawer1_PaperSize", "Letter"}});
              EXPECT_EQ(selectedId(L"Drawer1_PaperSize"), L"A5");
              // The counterpart to the cases above: with a form that exists, the selection moves.
              // This shows that the list was still following the model all along.
              change({{"CustomDrawer1_PaperSize", "Square"}, {"Drawer1_PaperSize", "Custom"}});
              EXPECT_EQ(selectedId(L"Drawer1_PaperSize"), L"Custom_Square");
          }),
          press(kDialog, true)});
}

TEST_F(DrawerSettings, APelPrinterHasNoExternalFeederAndItsListsFollowNothing) {
    // The product has to be set before the opening, when the dialog decides which controls it
    // shows and connects.
    change({{"Product", "PEL"}, {"ExternalLCF_PaperSize", "A4"}});
    open({look([&] {
              for (const wchar_t* id : {L"ds_elcf_label", L"ExternalLCF_PaperSize", L"ExternalLCF_PaperType",
                                        L"ExternalLCF_Attribute"})
                  EXPECT_FALSE(IsWindowVisible(window(kDialog, id))) << narrow(id);
              EXPECT_TRUE(IsWindowVisible(window(kDialog, L"ds_lcf_label")));
              // The list opened with A4 in the model. If it still followed the model, the B5 set
              // next would move its selection.
              const std::wstring before = selectedId(L"ExternalLCF_PaperSize");
              change({{"ExternalLCF_PaperSize", "B5"}});
              // On a connected list this would grey the whole combo box, so the enabled state
              // checked below shows that the list does not listen to the rules either.
              enable("ExternalLCF_PaperSize", "Enable", false);
              EXPECT_EQ(selectedId(L"ExternalLCF_PaperSize"), before);
              EXPECT_TRUE(enabled(kDialog, L"ExternalLCF_PaperSize"));
          }),
          press(kDialog, true)});
}

TEST_F(DrawerSettings, RestoreDefaultsTakesTheEntriesOfTheModelFamily) {
    // Two entries for "Corlis" (the later wins) and one for "Universal".
    const char* const file =
        "<QvPropertyManager>"
        "<Item id=\"A\"><Item id=\"ModelNumber\" value=\"Corlis\"/>"
        "<Item id=\"Drawer1_PaperSize\" value=\"A4\"/><Item id=\"Drawer2_PaperSize\" value=\"B5\"/>"
        "<Item id=\"Drawer1_PaperType\" value=\"Plain_Auto\"/></Item>"
        "<Item id=\"B\"><Item id=\"ModelNumber\" value=\"Corlis\"/>"
        "<Item id=\"Drawer2_PaperSize\" value=\"A5\"/></Item>"
        "<Item id=\"C\"><Item id=\"ModelNumber\" value=\"Universal\"/>"
        "<Item id=\"Drawer1_PaperSize\" value=\"A4\"/>"
        "<Item id=\"Drawer1_PaperType\" value=\"Plain_Auto\"/>"
        "<Item id=\"ModelSelection\" value=\"Dunmere\"/></Item>"
        "<Item id=\"D\"><Item id=\"ModelNumber\" value=\"Brevan\"/>"
        "<Item id=\"Drawer1_PaperType\" value=\"Plain_Auto\"/></Item>"
        "<Item id=\"E\"><Item id=\"ModelNumber\" value=\"EX-VQ\"/>"
        "<Item id=\"Drawer1_PaperType\" value=\"Plain_Auto\"/></Item>"
        "</QvPropertyManager>";
    QvTesting::writeToPackage(kPackage, {{kDrawerDefaultsFile, file}});
    // The package is written before the restart, so that the new host works with this defaults
    // file.
    restart();
    // "expected" names just the features that a case is about; others the entry may set are not
    // compared.
    struct Case {
        const char* name;
        const char* family;
        const char* number;
        const char* customisation;
        uint16_t language;
        std::map<std::string, std::string> expected;
    };
    // For Corlis, entry A sets drawer 1 to A4 and drawer 2 to B5, then entry B sets drawer 2 to
    // A5. With language 0x0409 and the customisation at "false" the A4 turns into Letter, while an
    // empty customisation text leaves it. Plain_Auto becomes Plain for Brevan and for the number
    // KXR, and stays for the other listed families.
    const Case cases[] = {
        {"the family's entries in order",
         "Corlis",
         "Corlis 2540",
         "false",
         0x0809,
         {{"Drawer1_PaperSize", "A4"}, {"Drawer2_PaperSize", "A5"}, {"Drawer1_PaperType", "Plain_Auto"}}},
        {"A4 becomes Letter in a North American shipment",
         "Corlis",
         "Corlis 2540",
         "false",
         0x0409,
         {{"Drawer1_PaperSize", "Letter"}, {"Drawer2_PaperSize", "A5"}}},
        {"but only without customisation given as \"false\"",
         "Corlis",
         "Corlis 2540",
         "",
         0x1009,
         {{"Drawer1_PaperSize", "A4"}}},
        {"a Universal model keeps Plain_Auto",
         "Universal",
         "Universal",
         "false",
         0x0809,
         {{"Drawer1_PaperType", "Plain_Auto"}, {"ModelSelection", "Universal"}}},
        {"except the KXR", "Universal", "KXR", "false", 0x0809, {{"Drawer1_PaperType", "Plain"}}},
        {"EX-VQ keeps it", "EX-VQ", "Universal", "false", 0x0809, {{"Drawer1_PaperType", "Plain_Auto"}}},
        {"other families take Plain",
         "Brevan",
         "Universal",
         "false",
         0x0809,
         {{"Drawer1_PaperType", "Plain"}}},
        {"a family without an entry changes nothing",
         "Hollet",
         "Universal",
         "false",
         0x0809,
         {{"Drawer1_PaperSize", "Legal"}, {"Drawer1_PaperType", "Thick1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvPlatform::Locale::setSystemLangId(c.language);
        // Legal and Thick1 occur in no entry of the file. A restored value therefore always
        // differs from the start, and for Hollet, which has no entry, they must still be there.
        change({{"ModelSelection", c.family},
                {"XMLCustomisation", c.customisation},
                {"Drawer1_PaperSize", "Legal"},
                {"Drawer2_PaperSize", "Legal"},
                {"Drawer1_PaperType", "Thick1"}});
        // The printer's number is written directly into the model's properties and not through a
        // transition. It is separate from the family above: the Hollet case has the number
        // "Universal" and still must not get that entry.
        host->model()->toPropManager()["ModelNumber"] = c.number;
        open({clickOn(kDialog, L"btn_DSRestoreDefaults"), press(kDialog, true)});
        for (const auto& [feature, value] : c.expected)
            EXPECT_EQ(modelValue(feature), value) << feature;
    }
    // Without the file nothing changes.
    QvTesting::writeToPackage(kPackage, {{kDrawerDefaultsFile, nullptr}});
    restart();
    change({{"ModelSelection", "Corlis"}, {"Drawer2_PaperSize", "Legal"}});
    open({clickOn(kDialog, L"btn_DSRestoreDefaults"), press(kDialog, true)});
    EXPECT_EQ(modelValue("Drawer2_PaperSize"), "Legal");
}

TEST_F(DrawerSettings, RestoreDefaultsGoesThroughTheUndoStore) {
    change({{"ModelSelection", "Corlis"}, {"Drawer2_PaperSize", "Legal"}});
    // The check asks just for a value other than Legal, so it does not depend on what the
    // package's own defaults file holds for this family. Without such a change the Cancel below
    // would prove nothing.
    open({clickOn(kDialog, L"btn_DSRestoreDefaults"),
          look([&] { EXPECT_NE(modelValue("Drawer2_PaperSize"), "Legal"); }), press(kDialog, false)});
    EXPECT_EQ(modelValue("Drawer2_PaperSize"), "Legal");
}

TEST_F(DrawerSettings, ListItemsFollowTheirOptionsAndUserTypesTheirBaseTypeInTheWeightedGeneration) {
    for (const char* generation : {"True", "False"}) {
        SCOPED_TRACE(generation);
        const bool weighted = std::string(generation) == "True";
        // User type 2 is based on Thick1, so in the weighted generation it shares the fate of that
        // item.
        change({{"CvNModel", generation}, {"UserType2_BasePaperType", "Thick1"}});
        open({look([&] {
                  // Thick1 alone is switched off. In the weighted generation UserType2 must
                  // disappear with it, in the other one it stays.
                  enable("Drawer1_PaperType", "Thick1", false);
                  EXPECT_EQ(stateOf(L"Drawer1_PaperType", L"Thick1"), XUL::StateHidden);
                  EXPECT_EQ(stateOf(L"Drawer1_PaperType", L"UserType2"),
                            weighted ? XUL::StateHidden : XUL::StateNormal);
                  // Addressed to the user type itself.
                  enable("Drawer1_PaperType", "UserType2", !weighted);
                  EXPECT_EQ(stateOf(L"Drawer1_PaperType", L"UserType2"),
                            weighted ? XUL::StateHidden : XUL::StateNormal);
                  // A user type can be switched off by its own option in both generations,
                  // whatever its base type does.
                  enable("Drawer1_PaperType", "UserType2", false);
                  EXPECT_EQ(stateOf(L"Drawer1_PaperType", L"UserType2"), XUL::StateHidden);
                  // Both options are switched on again before the states are read, so neither can
                  // keep the user type hidden.
                  enable("Drawer1_PaperType", "UserType2", true);
                  enable("Drawer1_PaperType", "Thick1", true);
                  EXPECT_EQ(stateOf(L"Drawer1_PaperType", L"UserType2"), XUL::StateNormal);
                  EXPECT_EQ(stateOf(L"Drawer1_PaperType", L"Thick1"), XUL::StateNormal);
                  // The whole list and its drawer's label grey; the items keep their states.
                  enable("Drawer2_PaperSize", "B5", false);
                  enable("Drawer2_PaperSize", "Enable", false);
                  EXPECT_FALSE(enabled(kDialog, L"Drawer2_PaperSize"));
                  EXPECT_FALSE(enabled(kDialog, L"ds_d2_label"));
                  EXPECT_EQ(stateOf(L"Drawer2_PaperSize", L"B5"), XUL::StateHidden);
                  EXPECT_EQ(stateOf(L"Drawer2_PaperSize", L"A4"), XUL::StateNormal);
                  enable("Drawer2_PaperSize", "Enable", true);
                  EXPECT_TRUE(enabled(kDialog, L"Drawer2_PaperSize"));
                  EXPECT_TRUE(enabled(kDialog, L"ds_d2_label"));
                  // A type list has no label of its own.
                  enable("Drawer2_PaperType", "Enable", false);
                  EXPECT_FALSE(enabled(kDialog, L"Drawer2_PaperType"));
                  EXPECT_TRUE(enabled(kDialog, L"ds_d2_label"));
              }),
              press(kDialog, false)});
    }
}

TEST_F(DrawerSettings, TheRulesMarkEveryPropertyOfBothDialogsOnce) {
    // The Basic tab declares the drawers' paper types too: one declaration, so they start as
    // either package gives them.
    for (const char* type :
         {"Drawer1_PaperType", "Drawer2_PaperType", "Drawer3_PaperType", "Drawer4_PaperType"})
        EXPECT_EQ(modelValue(type), "Plain") << type;
    // The dialog is opened only to be created. Its list of properties is read after it has closed.
    open({press(kDialog, false)});
    const std::list<std::string> marked =
        host->engine()->getFeaturesByAnnotation("dependency", "dlg_drawersettings");
    // The engine returns std::list, which std::sort cannot take, so the names are copied into
    // vectors. They are compared sorted but not made unique, so a feature marked twice would fail.
    std::vector<std::string> drawer(marked.begin(), marked.end());
    std::sort(drawer.begin(), drawer.end());
    // A copy, so that sorting leaves the dialog's own list in its order.
    std::vector<std::string> owned = dialog->drawerProperties;
    std::sort(owned.begin(), owned.end());
    EXPECT_EQ(drawer, owned);
    const std::list<std::string> markedTypes =
        host->engine()->getFeaturesByAnnotation("dependency", "dlg_userpapertype");
    std::vector<std::string> userTypes(markedTypes.begin(), markedTypes.end());
    std::vector<std::string> expected;
    // Ten user types with two properties each give the twenty names expected.
    for (int n = 1; n <= 10; ++n) {
        expected.push_back(userTypeName(n));
        expected.push_back(userTypeName(n) + "_BasePaperType");
    }
    // Sorting goes by text, which puts type 10 ahead of type 2. Both sides therefore have to be
    // sorted, as the loop's numeric order would not match.
    std::sort(userTypes.begin(), userTypes.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(userTypes, expected);
}

TEST(PaperTypeLabels, SwitchByTheirExactEnding) {
    // Label, its weighted form, its plain form.
    const struct {
        // Only the ending of the text counts. For the weighted form the last ";" becomes "_WGT;",
        // and a label that already ends so stays as it is. The plain form takes "_WGT" out of that
        // last ending and leaves an earlier one, as in "$IDS_A_WGT;$IDS_B_WGT;".
        const wchar_t* label;
        const wchar_t* weighted;
        const wchar_t* plain;
    } cases[] = {
        {L"$IDS_CMBPTC_THICK1_BACK;", L"$IDS_CMBPTC_THICK1_BACK_WGT;", L"$IDS_CMBPTC_THICK1_BACK;"},
        {L"$IDS_CMBPTC_THICK1_BACK_WGT;", L"$IDS_CMBPTC_THICK1_BACK_WGT;", L"$IDS_CMBPTC_THICK1_BACK;"},
        // An earlier ";" is not the one switched.
        {L"$IDS_A;$IDS_B;", L"$IDS_A;$IDS_B_WGT;", L"$IDS_A;$IDS_B;"},
        {L"$IDS_A_WGT;$IDS_B_WGT;", L"$IDS_A_WGT;$IDS_B_WGT;", L"$IDS_A_WGT;$IDS_B;"},
        // Shorter than the ending.
        {L"ab;", L"ab_WGT;", L"ab;"},
        {L";", L"_WGT;", L";"},
        {L"", L"", L""},
        // Plain text is no localisation reference.
        {L"Thick", L"Thick", L"Thick"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(generationLabel(c.label, true), c.weighted) << narrow(c.label);
        EXPECT_EQ(generationLabel(c.label, false), c.plain) << narrow(c.label);
    }
    // The id is put in capitals inside the reference, so UserType10 gives USERTYPE10, with "_WGT"
    // before the semicolon in the weighted generation.
    EXPECT_EQ(userTypeLabelId(L"UserType10", true), L"$IDS_CMBPTC_USERTYPE10_WGT;");
    EXPECT_EQ(userTypeLabelId(L"UserType3", false), L"$IDS_CMBPTC_USERTYPE3;");
}

TEST_F(DrawerSettings, PaperTypeLabelsFollowTheGenerationAndShowTheUsersNamesAsGiven) {
    // The name of type 3 contains text that looks like a localisation reference and must not be
    // translated. Type 4 has an empty name and falls back on the general label in both
    // generations.
    change({{"UserType3", "Glossy $IDS_CMBPTC_THICK1;"}, {"UserType4", ""}});
    struct Case {
        const char* generation;
        std::wstring userType3;
        std::wstring userType4;
        std::wstring thick;
        // Empty when the generation does not show the user's name; the combo box is then not
        // checked.
        std::wstring thick3Shown;
    };
    // In the "True" generation the "$" of the user's name is stored as "$QvLiteralDollar;", so
    // that the localisation gives back a plain "$" and leaves the rest of the name alone. In the
    // "False" generation the name is not used and type 3 has its general label.
    const Case cases[] = {
        {"True", L"Glossy $QvLiteralDollar;IDS_CMBPTC_THICK1;", L"$IDS_CMBPTC_USERTYPE4_WGT;",
         L"$IDS_CMBPTC_THICK1_WGT;", L"Glossy $IDS_CMBPTC_THICK1;"},
        {"False", L"$IDS_CMBPTC_USERTYPE3;", L"$IDS_CMBPTC_USERTYPE4;", L"$IDS_CMBPTC_THICK1;", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generation);
        change({{"CvNModel", c.generation}});
        open({look([&] {
                  for (const wchar_t* id : {L"Drawer1_PaperType", L"Bypass_PaperType"}) {
                      EXPECT_EQ(labelOf(id, L"UserType3"), c.userType3);
                      EXPECT_EQ(labelOf(id, L"UserType4"), c.userType4);
                      EXPECT_EQ(labelOf(id, L"Thick1"), c.thick);
                  }
                  if (c.thick3Shown.empty())
                      return;
                  // The combo box shows the name exactly as the user gave it.
                  std::vector<std::wstring> shown;
                  // This reads the text of the window's rows, after localisation, whereas
                  // labelOf() above reads the label before it. Both are needed to show that the
                  // escaped "$" comes out as the user typed it.
                  for (const Win::ComboRow& row : Win::comboRows(window(kDialog, L"Drawer1_PaperType")))
                      shown.push_back(row.text);
                  // Exactly one row may carry the name, so neither a missing nor a doubled item
                  // passes.
                  EXPECT_EQ(std::count(shown.begin(), shown.end(), c.thick3Shown), 1);
              }),
              press(kDialog, false)});
    }
}

} // namespace
