// The tab's set-up once its GUI is built: the connections of the tab in their fixed order, the
// controls kept by key, the controls a product or configuration leaves out, the user's rights and
// the values the tab starts from.
#include "DeviceSettingsPlugin.h"

#include "core/PrinterRegistry.h"
#include "core/Registry.h"
#include "model/ConfigurationQueries.h"
#include "properties/SettingText.h"
#include "pwdutils/SystemInfo.h"
#include "ui/components/buttons/CheckBox.h"

namespace Qvist::XUL {

namespace {

using Self = DeviceSettingsPlugin;

const wchar_t* const kLcfGroups[] = {L"spc_LCF_PaperSize", L"spc_LCF_PaperSize_LomarisLCF1",
                                     L"spc_LCF_PaperSize_LomarisLCF2"};
// The controls a "PEL" product has not.
const wchar_t* const kPelHidden[] = {L"lbl_elcf",
                                     L"ExternalLCF",
                                     L"InserterUnit",
                                     L"AutoDuplexingUnit",
                                     L"Harddisk",
                                     L"spc_LCF_PaperSize_LomarisLCF1",
                                     L"spc_LCF_PaperSize_LomarisLCF2"};

} // namespace

void DeviceSettingsPlugin::onGUIBuilt(SmartPtr<GUI>) {
    UIHost& host = uiHost();
    connectSheetSignals();
    m_devicePicture.setup(host, m_gui);
    connectModelSignals();
    const std::string product = value("Product");
    setUpControls(product);

    m_printerName = settingTextW(config()["orvelle.printer.name"]);
    m_userIsAdmin = uiMode() != "PDC" ? hasUserAdminPriv(m_printerName) : hasUserAdminPriv();
    applyAdminRights();
    m_retrievePending = 0;
    run("Product", PropertyValue(product));
    resetCustomDrawers();
    readFennickValues();
}

// Rows 1 to 6: the sheet's accept, cancel and help, the page's first display and activation,
// and the root's showing.
void DeviceSettingsPlugin::connectSheetSignals() {
    SmartPtr<Visible> root = m_gui->getRoot();
    if (SmartPtr<TabPanel> panel = SmartPtr<TabPanel>(root)) {
        wire(1, panel->accepted, &Self::onAccept, "onAccept");
        wire(2, panel->cancelling, &Self::onCancelClicked, "onCancelClicked");
        wire(3, panel->helpRequested, &Self::onHelpClicked, "onHelpClicked");
    }
    if (SmartPtr<TabPage> page = find<TabPage>(L"tab_devicesettings", false)) {
        wire(4, page->initialised, &Self::onPageInitialised, "onPageInitialised");
        wire(5, page->activated, &Self::onPageActivated, "onPageActivated");
    }
}

// Rows 6 to 30: the root's showing and the model's signals of the tab's features.
void DeviceSettingsPlugin::connectModelSignals() {
    if (SmartPtr<Visible> root = m_gui->getRoot())
        wire(6, root->shown, &Self::onTabPanelShown, "onTabPanelShown");
    Model& m = model();
    wire(7, m.onSelectionChange("HolePunchUnit"), &Self::onOptionSelectionChange, "onOptionSelectionChange");
    wire(8, m.onSelectionChange("ExternalLCF"), &Self::onOptionSelectionChange, "onOptionSelectionChange");
    wire(9, m.onSelectionChange("InserterUnit"), &Self::onCheckBoxFeatureChange, "onCheckBoxFeatureChange");
    wire(10, m.onSelectionChange("AutoDuplexingUnit"), &Self::onCheckBoxFeatureChange,
         "onCheckBoxFeatureChange");
    wire(11, m.onSelectionChange("Harddisk"), &Self::onCheckBoxFeatureChange, "onCheckBoxFeatureChange");
    wire(12, m.onEnableChange("HolePunchUnit"), &Self::onOptionItemEnableChange, "onOptionItemEnableChange");
    wire(13, m.onEnableChange("HolePunchUnit"), &Self::onOptionListEnableChange, "onOptionListEnableChange");
    wire(14, m.onEnableChange("ExternalLCF"), &Self::onOptionItemEnableChange, "onOptionItemEnableChange");
    wire(15, m.onEnableChange("ExternalLCF"), &Self::onOptionListEnableChange, "onOptionListEnableChange");
    wire(16, m.onEnableChange("InserterUnit"), &Self::onInserterUnitEnableChange,
         "onInserterUnitEnableChange");
    wire(17, m.onEnableChange("AutoDuplexingUnit"), &Self::onOptionCheckBoxEnableChange,
         "onOptionCheckBoxEnableChange");
    wire(18, m.onEnableChange("Harddisk"), &Self::onOptionCheckBoxEnableChange,
         "onOptionCheckBoxEnableChange");
    wire(19, m.onSelectionChange("ModelNumber"), &Self::onOptionSelectionChange, "onOptionSelectionChange");
    wire(20, m.onSelectionChange("Drawers"), &Self::onOptionSelectionChange, "onOptionSelectionChange");
    wire(21, m.onSelectionChange("FinisherModel"), &Self::onOptionSelectionChange, "onOptionSelectionChange");
    wire(22, m.onSelectionChange("FinisherModel"), &Self::onFinisherModelChange, "onFinisherModelChange");
    wire(23, m.onSelectionChange("UpdateAutomatically"), &Self::onCheckBoxFeatureChange,
         "onCheckBoxFeatureChange");
    wire(24, m.onEnableChange("ModelNumber"), &Self::onModelNumberEnableChange, "onModelNumberEnableChange");
    wire(25, m.onEnableChange("Drawers"), &Self::onOptionItemEnableChange, "onOptionItemEnableChange");
    wire(26, m.onEnableChange("FinisherModel"), &Self::onOptionItemEnableChange, "onOptionItemEnableChange");
    wire(27, m.onEnableChange("FinisherModel"), &Self::onOptionListEnableChange, "onOptionListEnableChange");
    wire(28, m.onEnableChange("UpdateAutomaticallyCheckBox"), &Self::onUpdateAutomaticallyEnableChange,
         "onUpdateAutomaticallyEnableChange");
    wire(29, m.onEnableChange("btn_DevStAccountSettings"), &Self::onAccountSettingsEnableChange,
         "onAccountSettingsEnableChange");
    if (configFlag(config(), "orvelle.usertypesetting.support"))
        wire(30, m.onSelectionChange("CvNModel"), &Self::onUserPaperTypeModelChange,
             "onUserPaperTypeModelChange");
}

// Rows 31 to 47: the tab's controls, each kept under its key.
void DeviceSettingsPlugin::setUpControls(const std::string& product) {
    store<Button>("RestoreDefaults", L"btn_DevStRestoreDefaults", 31, &Button::onClick,
                  &Self::onRestoreDefaults, "onRestoreDefaults");
    store<Button>("UpdateNow", L"btn_UpdateNow", 32, &Button::onClick, &Self::onUpdateNowClicked,
                  "onUpdateNowClicked");
    if (SmartPtr<ComboBox> modelNumber =
            store<ComboBox>("ModelNumber", L"ModelNumber", 33, &ComboBox::onSelect,
                            &Self::onModelNumberComboChanged, "onModelNumberComboChanged"))
        hideDisabledModels(modelNumber, config());
    store<ComboBox>("Drawers", L"Drawers", 34, &ComboBox::onSelect, &Self::onOptionComboChanged,
                    "onOptionComboChanged");
    store<ComboBox>("FinisherModel", L"FinisherModel", 35, &ComboBox::onSelect, &Self::onOptionComboChanged,
                    "onOptionComboChanged");
    store<ComboBox>("HolePunchUnit", L"HolePunchUnit", 36, &ComboBox::onSelect, &Self::onOptionComboChanged,
                    "onOptionComboChanged");
    if (product == "PEL") {
        for (const wchar_t* id : kPelHidden)
            setShown(id, false);
        setShown(L"spc_LCF_PaperSize", true);
    } else {
        chooseLcfGroup();
        store<ComboBox>("ExternalLCF", L"ExternalLCF", 37, &ComboBox::onSelect, &Self::onOptionComboChanged,
                        "onOptionComboChanged");
        store<CheckBox>("InserterUnit", L"InserterUnit", 38, &Toggle::onClick, &Self::onInserterUnitToggled,
                        "onInserterUnitToggled");
        store<CheckBox>("AutoDuplexingUnit", L"AutoDuplexingUnit", 39, &Toggle::onClick,
                        &Self::onAutoDuplexingUnitToggled, "onAutoDuplexingUnitToggled");
        store<CheckBox>("Harddisk", L"Harddisk", 40, &Toggle::onClick, &Self::onHarddiskToggled,
                        "onHarddiskToggled");
    }
    store<CheckBox>("UpdateAutomatically", L"UpdateAutomatically", 41, &Toggle::onClick,
                    &Self::onUpdateAutomaticallyToggled, "onUpdateAutomaticallyToggled");
    store<Button>("DrawerSettings", L"btn_DevStDrawerSettings", 42, &Button::onClick,
                  &Self::onDrawerSettingsClicked, "onDrawerSettingsClicked");
    store<Button>("AccountSettings", L"btn_DevStAccountSettings", 43, &Button::onClick,
                  &Self::onAccountSettingsClicked, "onAccountSettingsClicked");
    if (configFlag(config(), "orvelle.usertypesetting.support")) {
        if (SmartPtr<Button> button = store<Button>(
                "UserPaperTypeSettings", L"btn_DevStUserPaperTypeSettings", 44, &Button::onClick,
                &Self::onUserPaperTypeSettingsClicked, "onUserPaperTypeSettingsClicked"))
            button->setVisible(true);
    }
    store<Button>("Customisation", L"btn_DevStCustomisation", 45, &Button::onClick,
                  &Self::onCustomisationClicked, "onCustomisationClicked");
    if (SmartPtr<Button> fennick = find<Button>(L"btn_Fennick", false)) {
        if (uiMode() == "PDC") {
            fennick->disable();
        } else if (configInteger(config(), "orvelle.fennick.download") != 0) {
            m_widgets["Fennick"] = SmartPtr<Visible>(fennick);
            wire(46, fennick->onClick, &Self::onFennickClicked, "onFennickClicked");
        } else {
            fennick->hide();
        }
    }
    if (SmartPtr<Button> version = find<Button>(L"btn_DevStVersion"))
        wire(47, version->onClick, &Self::onVersionClicked, "onVersionClicked");
}

// One of the three LCF paper-size groups is shown: a "Lomaris" model's one or two feeders, else
// the common one. The other two are hidden first.
void DeviceSettingsPlugin::chooseLcfGroup() {
    size_t shown = 0;
    if (value("ModelSelection") == "Lomaris") {
        const std::string drawers = value("Drawers");
        shown = drawers == "Drawer1_LCF" ? 1 : drawers == "Drawer1_2_LCF" ? 2 : 0;
    }
    for (size_t i = 0; i < std::size(kLcfGroups); ++i)
        if (i != shown)
            setShown(kLcfGroups[i], false);
    setShown(kLcfGroups[shown], true);
}

// A "Custom" drawer whose custom form is gone goes back to a standard size.
void DeviceSettingsPlugin::resetCustomDrawers() {
    if (value("ModelSupportCustomDrawers") != "True")
        return;
    bool custom = false;
    for (const char* drawer :
         {"Drawer1_PaperSize", "Drawer2_PaperSize", "Drawer3_PaperSize", "Drawer4_PaperSize"})
        if (value(drawer) == "Custom") {
            custom = true;
            break;
        }
    if (!custom)
        return;
    SmartPtr<State::Transition> transition(new State::Transition());
    if (resetMissingDrawerCustomPapers(transition, model().toPropManager()))
        run(transition);
}

// The chosen download-service server, read once from the printer's data.
void DeviceSettingsPlugin::readFennickValues() {
    if (configInteger(config(), "orvelle.fennick.download") == 0)
        return;
    if (!m_fennickUri.empty() && m_fennickUri != std::wstring(1, L'\x1b'))
        return;
    const std::wstring printer = settingTextW(model().getValue("orvelle.printer.name"));
    const auto read = [&](const wchar_t* name, std::wstring& into, const char* feature) {
        try {
            if (!PrinterRegistry::exists(printer, name))
                return;
            into = PrinterRegistry(printer, name).getStringValue();
            run(feature, PropertyValue(into));
        } catch (const RegistryError&) {
        }
    };
    read(L"FennickUri", m_fennickUri, "FennickUri");
    read(L"FennickName", m_fennickName, "FennickName");
}

} // namespace Qvist::XUL
