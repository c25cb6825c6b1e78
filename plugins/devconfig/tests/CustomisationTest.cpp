// The customisation dialog's document on the Win32 peers: the feature-bound widget handlers, the
// languages of the base package's locale folders, the installed printers of a family as eco and
// alternative devices, and the PDL and language defaults.
#include "tests/fixture/DevConfigFixture.h"

#include "DevCustomisation.h"
#include "InstalledFamilyPrinters.h"

#include "core/BackingStore.h"
#include "properties/SettingText.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/components/text/FloatTextBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Qvist;
namespace Spooler = QvPlatform::Spooler;

namespace {

const wchar_t* const kDocument = L"chrome://devicesettings/content/dlg_customisation.xul";

// Adds files to the driver's copy of the base package.
void addToBasePackage(const std::vector<std::pair<std::string, const char*>>& files) {
    // Callers add their files before open(), so the host and the dialog start with the package
    // already in its final state.
    QvTesting::writeToPackage(L"C:\\drivers\\Qd6ubase.zip", files);
}

// open() builds a host, the dialog's document and the dialog, and the tests then call the dialog's
// handlers directly with hand-made events or go through change(). Expectations are read back from
// three places: the widgets of `gui`, the host's model and the plugin's settings. `gui` and
// `dialog` are those of the latest open().
class Customisation : public QvTesting::DevConfigFixture {
protected:
    // The host in "DevProp" (first changed by `prepare`) and the dialog on its document.
    void open(const std::function<void(UIHost&)>& prepare = {}) {
        // `prepare` is handed to runHost(), so what it changes is in place before the document is
        // opened and the dialog is built.
        runHost("DevProp", prepare);
        gui = plugin->m_gui->openSubDialog(kDocument);
        ASSERT_TRUE(gui && gui->getRoot());
        // The dialog works on the plugin's settings. Tests write to plugin->getSettings() after
        // open() and expect the dialog's next call to see those values.
        dialog = new DevCustomisation(*host, gui, plugin->getSettings());
        // Model signals detach from their targets when the host goes: the dialogs outlive it.
        opened.push_back(dialog);
    }
    template <class Kind> SmartPtr<Kind> widget(const wchar_t* id) {
        return SmartPtr<Kind>(gui->findComponent(id));
    }
    // The id must name a combo box of the open document, because the widget is used here without a
    // null check.
    SmartPtr<XUL::DefaultListData> items(const wchar_t* combo) {
        return SmartPtr<XUL::DefaultListData>(widget<XUL::ComboBox>(combo)->getData());
    }
    // The ids of the combo box's items, and their labels, from `first` on.
    std::vector<std::wstring> ids(const wchar_t* combo, uint64_t first = 0) {
        // `first` skips items a combo box held before a fill. A `first` at or past the size gives
        // an empty list.
        std::vector<std::wstring> out;
        SmartPtr<XUL::DefaultListData> list = items(combo);
        for (uint64_t i = first; i < list->size(); ++i)
            out.push_back(list->at(i).getId());
        return out;
    }
    std::vector<std::wstring> labels(const wchar_t* combo, uint64_t first = 0) {
        std::vector<std::wstring> out;
        SmartPtr<XUL::DefaultListData> list = items(combo);
        for (uint64_t i = first; i < list->size(); ++i)
            out.push_back(list->at(i).getLabel());
        return out;
    }
    // The document's root is itself the tab panel, so its pages are read without looking up an id.
    // They come back in the panel's order, which the device page test compares as well.
    std::vector<std::wstring> pages() {
        std::vector<std::wstring> out;
        for (const auto& page : SmartPtr<XUL::TabPanel>(gui->getRoot())->getPages())
            out.push_back(page->getId());
        return out;
    }
    // The value goes through a host transition and is not written into the model's tree, so
    // selection handlers connected to the model run. AToggleDisabledWhileTickedEndsUnchecked needs
    // this to get its box ticked.
    void change(const char* feature, const char* value) {
        host->doTransition(SmartPtr<State::Transition>(new State::Transition(feature, PropertyValue(value))),
                           false, false);
    }
    std::string setting(const char* key) { return settingText(plugin->getSettings()[key]); }

    // Looping tests drop `dialog` between rounds, but the references here keep every opened dialog
    // alive until the fixture itself is destroyed.
    std::vector<SmartPtr<DevCustomisation>> opened;
    SmartPtr<XUL::GUI> gui;
    SmartPtr<DevCustomisation> dialog;
};

// ---- Feature-bound widget handlers ----

TEST_F(Customisation, SelectionHandlersSetTheirWidgetAndIgnoreMissingOrOtherWidgets) {
    open();
    Model& model = *host->model();
    // Builds a selection event without touching the model, so only the handler under test can move
    // a widget. The events are kept in named variables because the handlers take them by non-const
    // reference, which cannot bind to a temporary.
    const auto selection = [&](const char* feature, const char* value) {
        return ModelSelectionChange(model, feature, PropertyValue(""), PropertyValue(value));
    };
    auto pdl = selection("OutputPDL", "PS");
    dialog->onModelComboSelection(pdl);
    EXPECT_EQ(items(L"OutputPDL")->selectedItem().getId(), L"PS");
    // No item carries the value: the selection stays and nothing is raised.
    auto unknown = selection("OutputPDL", "HPGL");
    EXPECT_NO_THROW(dialog->onModelComboSelection(unknown));
    EXPECT_EQ(items(L"OutputPDL")->selectedItem().getId(), L"PS");

    auto ticked = selection("JPEGCompression", "True");
    dialog->onModelToggleSelection(ticked);
    EXPECT_TRUE(widget<XUL::CheckBox>(L"JPEGCompression")->isChecked());
    auto cleared = selection("JPEGCompression", "False");
    dialog->onModelToggleSelection(cleared);
    EXPECT_FALSE(widget<XUL::CheckBox>(L"JPEGCompression")->isChecked());

    // This event carries floats, not text. The box must show the new value, 2.5, and not the old
    // one, 0.5.
    ModelSelectionChange bold(model, "BoldValue", PropertyValue(0.5f), PropertyValue(2.5f));
    dialog->onModelBoldValue(bold);
    EXPECT_FLOAT_EQ(widget<XUL::FloatTextBox>(L"BoldValue")->getFloatValue(), 2.5f);

    // A feature without a widget, and one whose widget is of another kind, change nothing.
    using Handler = void (DeviceDialogHandlers::*)(ModelSelectionChange&);
    // Each handler is paired with a feature whose widget it does not serve: the combo handler gets
    // a check box, and the toggle and bold handlers get combo boxes. The value sent is "True", so
    // a handler that skipped the type check would have something to apply.
    const std::vector<std::pair<Handler, const char*>> otherKinds = {
        {&DeviceDialogHandlers::onModelComboSelection, "PrintErrorInfo"},
        {&DeviceDialogHandlers::onModelToggleSelection, "OutputFormat"},
        {&DeviceDialogHandlers::onModelBoldValue, "OutputPDL"}};
    // Three handlers with two features each make six calls, and none may throw.
    for (const auto& [handler, otherKind] : otherKinds) {
        for (const char* feature : {"NoSuchFeature", otherKind}) {
            SCOPED_TRACE(feature);
            auto change = selection(feature, "True");
            EXPECT_NO_THROW(((*dialog).*handler)(change));
        }
    }
    // These are the states from before the loop. "PS" is still the selection made by the first
    // combo event of this test.
    EXPECT_FALSE(widget<XUL::CheckBox>(L"PrintErrorInfo")->isChecked());
    EXPECT_EQ(items(L"OutputFormat")->selectedItem().getId(), L"Normal");
    EXPECT_EQ(items(L"OutputPDL")->selectedItem().getId(), L"PS");
}

TEST_F(Customisation, ComboEnableHandlerDisablesTheBoxOrHidesOneItem) {
    open();
    Model& model = *host->model();
    // The option decides what the handler acts on: "Enable" addresses the whole combo box, and any
    // other option is taken as the id of one item.
    ModelEnableChange off(model, "OutputPDL", "Enable", false);
    dialog->onModelComboEnable(off);
    EXPECT_FALSE(widget<XUL::ComboBox>(L"OutputPDL")->isEnabled());
    ModelEnableChange on(model, "OutputPDL", "Enable", true);
    dialog->onModelComboEnable(on);
    EXPECT_TRUE(widget<XUL::ComboBox>(L"OutputPDL")->isEnabled());

    // Only the state of the "XPS" item changes. It stays in the list, so getIndex() still finds it
    // and the later event can show it again.
    ModelEnableChange hide(model, "OutputPDL", "XPS", false);
    dialog->onModelComboEnable(hide);
    SmartPtr<XUL::DefaultListData> list = items(L"OutputPDL");
    EXPECT_EQ(list->at(list->getIndex(L"XPS")).getState(), XUL::StateHidden);
    ModelEnableChange show(model, "OutputPDL", "XPS", true);
    dialog->onModelComboEnable(show);
    EXPECT_EQ(list->at(list->getIndex(L"XPS")).getState(), XUL::StateNormal);

    // An option no item carries, a missing widget and a check box change nothing.
    for (const auto& [feature, option] : std::vector<std::pair<const char*, const char*>>{
             {"OutputPDL", "HPGL"}, {"NoSuchFeature", "Enable"}, {"JPEGCompression", "Enable"}}) {
        // The flag is false, so an event applied by mistake would leave a hidden item or a
        // disabled widget for the checks below to find.
        ModelEnableChange change(model, feature, option, false);
        dialog->onModelComboEnable(change);
    }
    for (uint64_t i = 0; i < list->size(); ++i)
        EXPECT_EQ(list->at(i).getState(), XUL::StateNormal) << narrow(list->at(i).getId());
    EXPECT_TRUE(widget<XUL::CheckBox>(L"JPEGCompression")->isEnabled());
}

TEST_F(Customisation, AToggleDisabledWhileTickedEndsUnchecked) {
    // The handler, and what the model holds after the feature is disabled while "True".
    struct Case {
        // Used as the trace text, so a failure says which of the two handlers was running.
        const char* name;
        void (DeviceDialogHandlers::*handler)(ModelEnableChange&);
        // Both handlers disable and untick the box, but they differ in the model. After
        // onModelToggleEnable the model holds "False" too, while after onModelToggleEnableReset it
        // still holds "True" although the box is clear.
        const char* modelAfter;
    };
    for (const Case& c :
         {Case{"onModelToggleEnable", &DeviceDialogHandlers::onModelToggleEnable, "False"},
          Case{"onModelToggleEnableReset", &DeviceDialogHandlers::onModelToggleEnableReset, "True"}}) {
        SCOPED_TRACE(c.name);
        // Each round needs a new host and dialog, because the first handler leaves the model at
        // "False" and the signal connection below belongs to one model.
        open();
        // As the dialog connects it: the box follows the feature.
        host->model()
            ->onSelectionChange("JPEGCompression")
            .connect(static_cast<DeviceDialogHandlers*>(dialog.get()),
                     &DeviceDialogHandlers::onModelToggleSelection);
        change("JPEGCompression", "True");
        SmartPtr<XUL::CheckBox> box = widget<XUL::CheckBox>(L"JPEGCompression");
        // Without a ticked box the later check for an unticked one would pass without the handler
        // doing anything, so the test stops here if the connection did not work.
        ASSERT_TRUE(box->isChecked());
        ModelEnableChange off(*host->model(), "JPEGCompression", "True", false);
        ((*dialog).*c.handler)(off);
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(modelValue("JPEGCompression"), c.modelAfter);
        // Enabling again is checked for the enabled state only. The model must still hold what the
        // disabling left, as the last check of the round shows.
        ModelEnableChange on(*host->model(), "JPEGCompression", "True", true);
        ((*dialog).*c.handler)(on);
        EXPECT_TRUE(box->isEnabled());
        // A missing widget or one of another kind: no transition, nothing changes.
        for (const char* feature : {"NoSuchFeature", "OutputPDL"}) {
            ModelEnableChange other(*host->model(), feature, "True", false);
            ((*dialog).*c.handler)(other);
        }
        EXPECT_TRUE(widget<XUL::ComboBox>(L"OutputPDL")->isEnabled());
        EXPECT_EQ(modelValue("JPEGCompression"), c.modelAfter);
        // The round's dialog and document are let go before the next open() replaces them.
        dialog = nullptr;
        gui = nullptr;
    }
}

TEST_F(Customisation, PluginBoxesFollowTheTrueAndShowOptions) {
    open();
    Model& model = *host->model();
    SmartPtr<XUL::CheckBox> box = widget<XUL::CheckBox>(L"CompressBitmap");
    // The option, the flag, and the box's enabled and visible state after it.
    struct Case {
        // "True" drives the enabled state and "Show" drives the visibility. Other options are
        // ignored.
        const char* option;
        bool flag, enabled, visible;
    };
    // The rows run in order on one box, so each expectation builds on the row before. The box is
    // first disabled but visible, then hidden as well. "Other" changes nothing although its flag
    // is true. "True" then enables the box while it stays hidden, and "Show" finally makes it
    // visible.
    for (const Case& c : {Case{"True", false, false, true}, Case{"Show", false, false, false},
                          Case{"Other", true, false, false}, Case{"True", true, true, false},
                          Case{"Show", true, true, true}}) {
        SCOPED_TRACE(std::string(c.option) + (c.flag ? " on" : " off"));
        ModelEnableChange change(model, "CompressBitmap", c.option, c.flag);
        dialog->onModelPluginEnable(change);
        EXPECT_EQ(box->isEnabled(), c.enabled);
        EXPECT_EQ(box->isVisible(), c.visible);
    }
    // Neither a missing widget nor a combo box may be touched. The flag is false, so the combo box
    // would end disabled if the handler did not check the kind.
    for (const char* feature : {"NoSuchFeature", "OutputPDL"}) {
        ModelEnableChange change(model, feature, "True", false);
        dialog->onModelPluginEnable(change);
    }
    EXPECT_TRUE(widget<XUL::ComboBox>(L"OutputPDL")->isEnabled());
}

TEST_F(Customisation, ClearingTheWorkingSettingsEmptiesTheTree) {
    open();
    // This is a reference to the dialog's own tree, so `kept` sees the clearing without being
    // fetched again.
    PropertyManager& kept = dialog->workingSettings();
    kept["Drawer1_PaperSize"] = "A4";
    // An entry with a child checks that clearing removes whole subtrees and not just plain values.
    kept["Drawer2_PaperSize"]["Nested"] = "x";
    kept["Bypass_PaperType"] = "Plain";
    dialog->clearWorkingSettings();
    EXPECT_EQ(kept.size(), 0u);
    // Clearing a tree that is already empty is allowed and leaves it empty.
    dialog->clearWorkingSettings();
    EXPECT_EQ(kept.size(), 0u);
}

// ---- Languages ----

TEST_F(Customisation, TheCultureTableHoldsEveryNameOnceWithItsLaterIdentifier) {
    open();
    dialog->buildCultureTable();
    // The names are the keys, so a name listed twice counts once here and keeps the identifier
    // given last. Identifiers may repeat: "en" and "en-us" both map to 0x0409, and "de" and
    // "de-de" both map to 0x0407.
    EXPECT_EQ(dialog->cultureTable.size(), 134u);
    for (const auto& [name, id] : std::vector<std::pair<const wchar_t*, int32_t>>{{L"az-az", 0x082C},
                                                                                  {L"sr-sp", 0x081A},
                                                                                  {L"uz-uz", 0x0443},
                                                                                  {L"en", 0x0409},
                                                                                  {L"en-us", 0x0409},
                                                                                  {L"de", 0x0407},
                                                                                  {L"de-de", 0x0407},
                                                                                  {L"de-ch", 0x0807},
                                                                                  {L"af", 0x0436},
                                                                                  {L"zu", 0x0435}})
        EXPECT_EQ(dialog->cultureTable.at(name), id) << narrow(name);
}

TEST_F(Customisation, EveryLocaleFolderIsOfferedUnderItsLanguageName) {
    // Five folders are added but seven cultures are expected below. "en-us" and "de-de" are
    // already in the package the fixture supplies.
    addToBasePackage({{"de-ch/strings.dtd", ""},
                      {"de/strings.dtd", ""},
                      {"sr-sp/strings.dtd", ""},
                      {"xx-yy/strings.dtd", ""},
                      {"zu/strings.dtd", ""}});
    open();
    // The combo box has items of its own before the fill, and the fill appends after them. Their
    // count is the offset at which the locale folders start.
    const uint64_t own = items(L"Localisation")->size();
    dialog->fillLocalisationList();
    // Ordered by label, then culture: "de" and "de-de" share a name, as do "en-us" and "xx-yy",
    // which Windows names by the user's default language; "zu" has no name here.
    EXPECT_EQ(ids(L"Localisation", own),
              (std::vector<std::wstring>{L"en-us", L"xx-yy", L"de", L"de-de", L"de-ch", L"sr-sp", L"zu"}));
    // Sorting by label puts "de-de" before "de-ch", since "German (Germany)" comes before "German
    // (Switzerland)", although the bare culture names would sort the other way. A culture without
    // a language name is labelled with its folder name, as "zu" is.
    EXPECT_EQ(labels(L"Localisation", own),
              (std::vector<std::wstring>{L"English (United States)", L"English (United States)",
                                         L"German (Germany)", L"German (Germany)", L"German (Switzerland)",
                                         L"Serbian (Latin, Serbia)", L"zu"}));
    // The document's own "Auto" item must stay first after the fill.
    EXPECT_EQ(ids(L"Localisation").front(), L"Auto");
}

// ---- Eco and alternative devices ----

// Two printers of the "Zenlore" family and one of the controller family besides this one.
void addFamilyPrinters() {
    for (const auto& [name, driver] :
         std::vector<std::pair<const wchar_t*, const wchar_t*>>{{L"Lobby", L"Zenlore Universal PCL"},
                                                                {L"Annex", L"Corvane Multi Station PCL6"},
                                                                {L"Loft", L"Zenlore Universal PS"}}) {
        Spooler::DriverSetup setup;
        setup.name = driver;
        setup.driverPath = L"C:\\drivers\\kvdrv.dll";
        // The driver is registered before the printer that refers to it by name.
        Spooler::addDriver(setup);
        Spooler::PrinterSetup p;
        p.name = name;
        p.driver = driver;
        Spooler::addPrinter(p);
    }
}

// The configuration and model of a customisation with both device pages.
void bothDevicePages(UIHost& h) {
    // "Office" is this printer's name and is not among those addFamilyPrinters() adds. With these
    // values the eco list gets "Lobby" and "Loft", and the alternative list gets "Annex".
    h.getConfig()["orvelle.printer.name"] = "Office";
    h.getConfig()["orvelle.alternative.enable"] = "true";
    h.getConfig()["orvelle.driver.ECOProposalSupport"] = "true";
    // Written straight into the model's property tree, so no transition takes place.
    h.model()->toPropManager()["Product"] = "Zenlore";
}

TEST_F(Customisation, TheDevicePagesGoWithTheirFlagsTheDriverModeAndTheModel) {
    struct Case {
        const char* name;
        // Applied on top of bothDevicePages(), so each case states only what differs from the
        // setup with both pages.
        std::function<void(UIHost&)> prepare;
        std::vector<std::wstring> devicePages;
    };
    // "PDC" and "KXR" each remove both pages although both flags are still "true". Switching off a
    // single flag removes only the page that belongs to it.
    const std::vector<Case> cases = {
        {"both flags", {}, {L"customization_eco_tab", L"customization_alternative_tab"}},
        {"PDC", [](UIHost& h) { h.getConfig()["UIMode"] = "PDC"; }, {}},
        {"KXR", [](UIHost& h) { h.model()->toPropManager()["ModelNumber"] = "KXR"; }, {}},
        {"no alternative",
         [](UIHost& h) { h.getConfig()["orvelle.alternative.enable"] = "false"; },
         {L"customization_eco_tab"}},
        {"no eco",
         [](UIHost& h) { h.getConfig()["orvelle.driver.ECOProposalSupport"] = "false"; },
         {L"customization_alternative_tab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(bothDevicePages);
        // The change is made after open() but before fillDeviceChoices(), so that call must read
        // the configuration and the model afresh to decide which pages stay.
        if (c.prepare)
            c.prepare(*host);
        dialog->fillDeviceChoices();
        // These three pages are there in every case and come before the device pages. The order is
        // part of the expectation.
        std::vector<std::wstring> expected = {L"customization_plugins_tab", L"customization_language_tab",
                                              L"customization_pdlsettings_tab"};
        expected.insert(expected.end(), c.devicePages.begin(), c.devicePages.end());
        EXPECT_EQ(pages(), expected);
        dialog = nullptr;
        gui = nullptr;
    }
}

TEST_F(Customisation, TheFamilysPrintersAreOfferedWithTheRememberedOneSelected) {
    addFamilyPrinters();
    open([](UIHost& h) { bothDevicePages(h); });
    // The remembered printers have to be set before fillDeviceChoices(), which reads them to
    // choose the selection.
    plugin->getSettings()["ecoSelectedDevice"] = "Loft";
    plugin->getSettings()["altSelectedDevice"] = "Gone";
    dialog->fillDeviceChoices();
    // "none" is always at index 0 and the printers follow, so "Lobby" is 1 and "Loft" is 2, the
    // selected index checked below. A printer's name serves as both its id and its label.
    EXPECT_EQ(ids(L"cmb_eco_selecteddevices"), (std::vector<std::wstring>{L"none", L"Lobby", L"Loft"}));
    EXPECT_EQ(labels(L"cmb_eco_selecteddevices", 1), (std::vector<std::wstring>{L"Lobby", L"Loft"}));
    EXPECT_EQ(items(L"cmb_eco_selecteddevices")->selectedIndex(), 2u);
    // A remembered printer no longer installed is not offered, and stays stored.
    EXPECT_EQ(ids(L"cmb_alternative_selecteddevices"), (std::vector<std::wstring>{L"none", L"Annex"}));
    // "Gone" matches no item, so the selection falls back to "none" at index 0.
    EXPECT_EQ(items(L"cmb_alternative_selecteddevices")->selectedIndex(), 0u);
    EXPECT_EQ(setting("altSelectedDevice"), "Gone");
    // The fill also notes the eco printer that was stored at that time, apart from the setting,
    // which later choices overwrite.
    EXPECT_EQ(dialog->savedEcoDevice, L"Loft");
}

TEST_F(Customisation, AChosenDeviceIsStoredAtOnceAndCancelPutsTheOldOneBack) {
    addFamilyPrinters();
    open(bothDevicePages);
    plugin->getSettings()["ecoSelectedDevice"] = "Loft";
    plugin->getSettings()["altSelectedDevice"] = "";
    dialog->fillDeviceChoices();
    SmartPtr<XUL::ComboBox> eco = widget<XUL::ComboBox>(L"cmb_eco_selecteddevices");
    SmartPtr<XUL::ComboBox> alternative = widget<XUL::ComboBox>(L"cmb_alternative_selecteddevices");
    // The index is set on the list first and the handler is called afterwards, since the handler
    // stores whatever the box has selected at that moment. Index 1 is "Lobby".
    items(L"cmb_eco_selecteddevices")->setSelectedIndex(1);
    dialog->onEcoDeviceSelected(EventArg<XUL::ComboBox>(eco));
    EXPECT_EQ(setting("ecoSelectedDevice"), "Lobby");
    // Index 0 is the "none" item. Its id is not what gets stored: the setting is cleared instead.
    items(L"cmb_eco_selecteddevices")->setSelectedIndex(0);
    dialog->onEcoDeviceSelected(EventArg<XUL::ComboBox>(eco));
    EXPECT_EQ(setting("ecoSelectedDevice"), "");
    items(L"cmb_alternative_selecteddevices")->setSelectedIndex(1);
    dialog->onAlternativeDeviceSelected(EventArg<XUL::ComboBox>(alternative));
    EXPECT_EQ(setting("altSelectedDevice"), "Annex");
    // Putting back returns to the values found by fillDeviceChoices() and not to the previous
    // choice. The eco device went from "Loft" to "Lobby" to none, and "Loft" comes back.
    dialog->putBackSelectedDevices();
    EXPECT_EQ(setting("ecoSelectedDevice"), "Loft");
    EXPECT_EQ(setting("altSelectedDevice"), "");
}

// ---- PDL and language defaults ----

class CustomisationDefaults : public Customisation {
protected:
    // The driver's defaults file. localCopy() has the same file name in the user's local folder
    // and takes precedence when both exist.
    static constexpr const wchar_t* kDriverCopy = L"C:\\drivers\\Qd6udevSettings.xml";

    // The folder comes from the configuration and not from a host, so a test can write this file
    // before open().
    static std::wstring localCopy() {
        return configured("orvelle.user.localcust.path") + L"\\Qd6udevSettings.xml";
    }
    // The base package's allowed values and the driver's customisation document.
    static void customise(const std::vector<std::pair<std::string, std::string>>& entries) {
        // In the allowed values an outer item names a feature and its inner items name the
        // options. The pair {"Pdl", "Pdf"} therefore means OutputPDL set to "PDF", and
        // {"Language", "Swiss"} means Localisation set to "de-ch".
        addToBasePackage(
            {{"xmlcust.xml",
              "<QvPropertyManager>"
              "<Item id=\"Pdl\" value=\"OutputPDL\"><Item id=\"Pdf\" value=\"PDF\"/></Item>"
              "<Item id=\"Language\" value=\"Localisation\"><Item id=\"Swiss\" value=\"de-ch\"/></Item>"
              "</QvPropertyManager>"}});
        // The driver's document holds only the chosen pairs of ids. They get their meaning through
        // the allowed values written above, so both files are needed.
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6uval.xml", QvTesting::customisationDocument(entries));
    }
    // Calls the handler with the document's own button as the sender, which is what a click would
    // pass.
    void restorePDL() {
        dialog->onRestorePDL(EventArg<XUL::Button>(widget<XUL::Button>(L"btn_RestoreDefPDL")));
    }
    void restoreLanguage() {
        dialog->onRestoreLanguage(EventArg<XUL::Button>(widget<XUL::Button>(L"btn_RestoreDefLang")));
    }
    // The annotated features set away from the defaults the tests' files hold.
    void moveAway() {
        // All four values travel in one transition, so the model takes them in a single step.
        SmartPtr<State::Transition> t(new State::Transition());
        t->addValueTransition("OutputPDL", PropertyValue("XPS"));
        t->addValueTransition("OutputFormat", PropertyValue("Compact"));
        t->addValueTransition("PrintErrorInfo", PropertyValue("True"));
        t->addValueTransition("JPEGCompression", PropertyValue("False"));
        host->doTransition(t, false, false);
    }
};

// The features moveAway() changes, used to compare the model before and after a restore that must
// do nothing.
const char* const kPdlFeatures[] = {"OutputPDL", "OutputFormat", "PrintErrorInfo", "JPEGCompression"};

TEST_F(CustomisationDefaults, TheLocalCopyWinsAndTheCustomisationIsLaidOverIt) {
    // The three sources disagree, so the result shows which one was used. OutputPDL is "PS" here,
    // "PCLXL" in the local copy and "PDF" in the customisation. JPEGCompression is "False" here
    // and "True" in the local copy.
    QvTesting::writeHostFile(kDriverCopy, QvTesting::defaultsFile({{"OutputPDL", "PS"},
                                                                   {"OutputFormat", "Normal"},
                                                                   {"PrintErrorInfo", "False"},
                                                                   {"JPEGCompression", "False"}}));
    QvTesting::writeHostFile(localCopy(), QvTesting::defaultsFile({{"OutputPDL", "PCLXL"},
                                                                   {"OutputFormat", "Normal"},
                                                                   {"PrintErrorInfo", "False"},
                                                                   {"JPEGCompression", "True"}}));
    customise({{"Pdl", "Pdf"}});
    open();
    // Each of the four features now differs from the value expected after the restore, so none of
    // the checks can pass by standing still.
    moveAway();
    plugin->getSettings()["JPEGCompressionClick"] = "True";
    restorePDL();
    // The customisation is applied last and replaces the "PCLXL" of the local copy. The features
    // it does not mention keep the local copy's values.
    EXPECT_EQ(modelValue("OutputPDL"), "PDF");
    EXPECT_EQ(modelValue("OutputFormat"), "Normal");
    EXPECT_EQ(modelValue("PrintErrorInfo"), "False");
    EXPECT_EQ(modelValue("JPEGCompression"), "True");
    // The restored compression value is also stored in the settings, and the click marker set
    // above is reset to "0".
    EXPECT_EQ(setting("m_JPEGCompression"), "True");
    EXPECT_EQ(setting("JPEGCompressionClick"), "0");
}

TEST_F(CustomisationDefaults, TheModelWithoutJpegCompressionSwitchesItOff) {
    // No local copy is written here, so the driver's file supplies the defaults.
    QvTesting::writeHostFile(kDriverCopy,
                             QvTesting::defaultsFile({{"OutputPDL", "PS"}, {"JPEGCompression", "True"}}));
    open([](UIHost& h) { h.model()->toPropManager()["ModelNumber"] = "KXR"; });
    // A marker value: it shows that the restore leaves this setting alone on a model without the
    // compression.
    plugin->getSettings()["m_JPEGCompression"] = "kept";
    // Both the model and the defaults file say "True", so the "False" checked below can only come
    // from the model number's special case.
    change("JPEGCompression", "True");
    restorePDL();
    EXPECT_EQ(modelValue("OutputPDL"), "PS");
    EXPECT_EQ(modelValue("JPEGCompression"), "False");
    EXPECT_EQ(setting("m_JPEGCompression"), "kept");
    EXPECT_EQ(setting("JPEGCompressionClick"), "0");
}

TEST_F(CustomisationDefaults, ADefaultsFileThatCannotBeReadChangesNothing) {
    for (const char* text : {"<QvPropertyManager><Item id=", "not xml at all", ""}) {
        SCOPED_TRACE(text);
        // The broken text goes into the local copy, the one that is preferred. No readable driver
        // copy is written in this test.
        QvTesting::writeHostFile(localCopy(), text);
        open();
        moveAway();
        plugin->getSettings()["JPEGCompressionClick"] = "True";
        std::vector<std::string> before;
        for (const char* feature : kPdlFeatures)
            before.push_back(modelValue(feature));
        // Cleared after all preparation, so a message found below was written during the restore.
        log->clear();
        EXPECT_NO_THROW(restorePDL());
        std::vector<std::string> after;
        for (const char* feature : kPdlFeatures)
            after.push_back(modelValue(feature));
        EXPECT_EQ(after, before);
        // The click marker is not reset either: a failed read ends the restore before it touches
        // the settings. The only trace is a log entry naming the file.
        EXPECT_EQ(setting("JPEGCompressionClick"), "True");
        EXPECT_NE(log->text().find("Qd6udevSettings.xml"), std::string::npos) << log->text();
        dialog = nullptr;
        gui = nullptr;
    }
}

TEST_F(CustomisationDefaults, TheLanguageGoesBackToAutoOrToTheCustomisedOne) {
    open();
    // Moves the language off "Auto", so the restore has something to undo.
    change("Localisation", "de-de");
    restoreLanguage();
    EXPECT_EQ(modelValue("Localisation"), "Auto");
}

TEST_F(CustomisationDefaults, ACustomisationWithoutALanguageGivesAuto) {
    // A customisation exists but names only the PDL. That alone must not change the language
    // default.
    customise({{"Pdl", "Pdf"}});
    open();
    change("Localisation", "de-de");
    restoreLanguage();
    EXPECT_EQ(modelValue("Localisation"), "Auto");
}

TEST_F(CustomisationDefaults, TheCustomisedLanguageIsRestored) {
    customise({{"Language", "Swiss"}});
    open();
    // Confirms that the host picked up the customisation. Otherwise a wrong language below could
    // just as well come from files that were never read.
    ASSERT_EQ(settingText(host->getInitialDevSettings()["XMLCustomisation"]), "true");
    // "de-de" differs from both possible outcomes, "Auto" and "de-ch", so the result tells whether
    // the customised language was applied.
    change("Localisation", "de-de");
    restoreLanguage();
    EXPECT_EQ(modelValue("Localisation"), "de-ch");
}

// ---- Installed family printers ----

class FamilyPrinters : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        // The base fixture is set up before any driver or printer is added to its spooler.
        SpoolerFixture::SetUp();
        // Six printers with mixed drivers; "Office" is this printer.
        const std::pair<const wchar_t*, const wchar_t*> printers[] = {
            {L"Office", L"Corvane Multi Station PCL6"},
            {L"Annex", L"Corvane Multi Station PCL6 Extended Edition"},
            {L"Front desk", L"Zenlore Universal PS"},
            {L"Studio", L"KESTROVA Universal XPS"},
            {L"Warehouse", L"corvane multi station"},
            {L"Plotter", kDriver},
        };
        for (const auto& [name, driver] : printers) {
            Spooler::DriverSetup setup;
            setup.name = driver;
            setup.driverPath = L"C:\\drivers\\kvdrv.dll";
            setup.dataFile = L"C:\\drivers\\KVPFX.xml";
            Spooler::addDriver(setup);
            Spooler::PrinterSetup p;
            p.name = name;
            p.driver = driver;
            Spooler::addPrinter(p);
        }
    }
    // The brand "other" filters nothing and no printer is left out, so this returns all six
    // printers. It serves as the reference for the order in which the spooler lists them.
    static std::vector<std::wstring> enumerated() {
        std::vector<std::wstring> all;
        getInstalledFamilyPrinters(all, L"", "other");
        return all;
    }
};

TEST_F(FamilyPrinters, EachBrandGetsItsFamilyInTheSpoolersOrderButNeverThisPrinter) {
    const std::vector<std::wstring> all = enumerated();
    ASSERT_EQ(all.size(), 6u);
    // Reduces the full enumeration to the given names, so the cases below list their printers in
    // any order and the expectation still follows the spooler's order.
    const auto inOrder = [&](std::vector<std::wstring> names) {
        std::vector<std::wstring> out;
        for (const std::wstring& name : all)
            if (std::find(names.begin(), names.end(), name) != names.end())
                out.push_back(name);
        return out;
    };
    struct Case {
        const char* brand;
        std::vector<std::wstring> expected;
    };
    // "xDRL" gets only "Annex": "Office" has a matching driver but is this printer, and
    // "Warehouse", with its lower-case name lacking "PCL6", does not match. "PEL" gets every
    // printer except "Office".
    for (const Case& c :
         {Case{"xDRL", {L"Annex"}}, Case{"Zenlore", {L"Front desk"}}, Case{"WQZ", {L"Studio"}},
          Case{"PEL", {L"Annex", L"Front desk", L"Studio", L"Warehouse", L"Plotter"}}}) {
        SCOPED_TRACE(c.brand);
        // The function appends to the caller's list, so an entry that was there before must stay
        // in front.
        std::vector<std::wstring> found{L"kept"};
        getInstalledFamilyPrinters(found, L"Office", c.brand);
        std::vector<std::wstring> expected{L"kept"};
        for (const std::wstring& name : inOrder(c.expected))
            expected.push_back(name);
        EXPECT_EQ(found, expected);
    }
}

TEST_F(FamilyPrinters, AFailingEnumerationGivesNone) {
    // EnumPrintersW is usually called twice, first for the buffer size and then for the data. With
    // either count the list must stay empty and not be partly filled.
    for (int count : {1, 2}) {
        SCOPED_TRACE(count);
        Spooler::failCall("EnumPrintersW", ERROR_ACCESS_DENIED, count);
        std::vector<std::wstring> found;
        getInstalledFamilyPrinters(found, L"Office", "PEL");
        EXPECT_TRUE(found.empty());
        // The injected failure stays set until it is cleared, and would otherwise reach into the
        // next round.
        Spooler::clearFailures();
    }
}

} // namespace
