// The drawer dialog itself: opening and wiring it, the user's choices as transitions through the
// undo store, the first-time defaults, restore defaults, OK and Cancel.
#include "DevDrawerSettings.h"

#include "ListLookup.h"
#include "core/Exception.h"
#include "core/ShipmentCulture.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/DefaultListData.h"

#include <utility>

namespace Qvist {

const std::array<DrawerSource, 7> kDrawerSources{{{"Drawer1", L"ds_d1_label"},
                                                  {"Drawer2", L"ds_d2_label"},
                                                  {"Drawer3", L"ds_d3_label"},
                                                  {"Drawer4", L"ds_d4_label"},
                                                  {"LCF", L"ds_lcf_label"},
                                                  {"ExternalLCF", L"ds_elcf_label"},
                                                  {"Bypass", L"ds_bypass_label"}}};

namespace {

const wchar_t kDocument[] = L"chrome://devicesettings/content/dlg_drawerSettings.xul";
const wchar_t kDefaultsDocument[] = L"chrome://devicesettings/content/devicesettings_drawersettings.xml";
const char kOverride[] = "OverrideDPS";
const char* const kParts[] = {"_PaperSize", "_PaperType", "_Attribute"};
// The sizes the first opening sets; the bypass tray keeps its own.
const char* const kFirstTimeSizes[] = {"Drawer1_PaperSize", "Drawer2_PaperSize", "Drawer3_PaperSize",
                                       "Drawer4_PaperSize", "LCF_PaperSize",     "ExternalLCF_PaperSize"};
const wchar_t kCustomItem[] = L"Custom_";

bool isExternalFeeder(const DrawerSource& source) {
    return std::string(source.name) == "ExternalLCF";
}

SmartPtr<State::Transition> oneValue(const std::string& feature, const std::string& value) {
    return SmartPtr<State::Transition>(new State::Transition(feature, PropertyValue(value)));
}

} // namespace

DevDrawerSettings::DevDrawerSettings(UIHost* host, SmartPtr<XUL::GUI> ownerGui, PropertyManager* settings)
    : DeviceDialogHandlers(*host, SmartPtr<XUL::GUI>()), ownerGui_(std::move(ownerGui)),
      pluginSettings_(settings) {}

std::string DevDrawerSettings::modelValue(const std::string& feature) {
    return settingText(m_host.model()->getValue(feature));
}

void DevDrawerSettings::runEdit(SmartPtr<State::Transition> transition, bool includeNoOps) {
    m_host.doTransition(transition, undoStore(), includeNoOps);
}

void DevDrawerSettings::show() {
    if (!openSubDialog(ownerGui_, kDocument, "Drawer settings"))
        return;
    SmartPtr<XUL::SubDialog> dialog(m_gui->getRoot());
    drawerProperties.clear();
    for (const DrawerSource& source : kDrawerSources)
        for (const char* part : kParts)
            drawerProperties.push_back(source.name + std::string(part));
    drawerProperties.push_back(kOverride);
    for (int drawer = 1; drawer <= 4; ++drawer)
        drawerProperties.push_back("CustomDrawer" + std::to_string(drawer) + "_PaperSize");

    const std::string family = modelValue("ModelSelection");
    if (family == "Dunmere" || family == "Ferrow" || modelValue("CvNModel") == "True")
        addCustomForms();
    connectFeatures();
    if (SmartPtr<XUL::Button> restore = widget<XUL::Button>("btn_DSRestoreDefaults"))
        restore->onClick.connect(this, &DevDrawerSettings::onRestoreDefaults);
    dialog->accepting.connect(this, &DevDrawerSettings::onOK);
    dialog->cancelling.connect(this, &DevDrawerSettings::onCancel);

    m_host.validateFeaturesByAnnotation("dependency", "dlg_drawersettings");
    firstTimeDefaults();
    relabelPaperTypes();
    m_gui->show();
}

void DevDrawerSettings::connectFeatures() {
    Model& model = *m_host.model();
    const bool pel = modelValue("Product") == "PEL";
    for (const DrawerSource& source : kDrawerSources) {
        if (pel && isExternalFeeder(source))
            if (SmartPtr<XUL::Visible> label = m_gui->findComponent(source.label))
                label->setVisible(false);
        for (const char* part : kParts) {
            const std::string feature = source.name + std::string(part);
            SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(feature);
            if (pel && isExternalFeeder(source)) {
                if (SmartPtr<XUL::Visible> hidden = m_gui->findComponent(widen(feature)))
                    hidden->setVisible(false);
                continue;
            }
            model.onSelectionChange(feature).connect(this, &DevDrawerSettings::onModelSelection);
            model.onEnableChange(feature).connect(this, &DevDrawerSettings::onModelEnable);
            if (box)
                box->onSelect.connect(this, &DevDrawerSettings::onPaperSelected);
        }
    }
    DeviceDialogHandlers* handlers = this;
    model.onSelectionChange(kOverride).connect(handlers, &DeviceDialogHandlers::onModelToggleSelection);
    model.onEnableChange(kOverride).connect(handlers, &DeviceDialogHandlers::onModelToggleEnableReset);
    if (SmartPtr<XUL::CheckBox> box = widget<XUL::CheckBox>(kOverride))
        box->onClick.connect(this, &DevDrawerSettings::onOverrideToggled);
}

// The first opening: the region's size in every drawer and feeder, or the XML customisation's
// drawer values in PDC mode; then the flag, outside the undo store, so Cancel keeps it.
void DevDrawerSettings::firstTimeDefaults() {
    if (modelValue("DrawersInitFlag") != "False")
        return;
    const bool customised = modelValue("XMLCustomisation") == "true";
    if (!customised) {
        const std::string size = modelValue("ShipmentCulture") == "USA" ? "Letter" : "A4";
        SmartPtr<State::Transition> transition(new State::Transition());
        for (const char* feature : kFirstTimeSizes)
            transition->addValueTransition(feature, PropertyValue(size));
        transition->addValueTransition("DrawersInitFlag", PropertyValue("True"));
        m_host.doTransition(transition, false, true);
        return;
    }
    if (settingText(m_host.getConfig()["UIMode"]) != "PDC")
        return;
    PropertyManager customisation;
    m_host.applyXMLCustomisation(customisation);
    applyDrawerDefaults(customisation);
    m_host.doTransition(oneValue("DrawersInitFlag", "True"), false, true);
}

void DevDrawerSettings::onModelSelection(ModelSelectionChange& change) {
    SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(change.feature);
    SmartPtr<XUL::DefaultListData> items(box ? box->getData() : nullptr);
    if (!items)
        return;
    std::wstring value = settingTextW(change.newValue);
    if (value == L"Custom")
        value = kCustomItem + settingTextW(m_host.model()->getValue("Custom" + change.feature));
    const auto index = XUL::indexOf(*items, value);
    if (index && !items->at(*index).isHidden())
        items->setSelectedIndex(*index);
}

void DevDrawerSettings::onPaperSelected(EventArg<XUL::ComboBox> event) {
    XUL::ComboBox& box = event.getSender();
    SmartPtr<XUL::DefaultListData> items(box.getData());
    if (!items || event.getVarData() >= items->size())
        return;
    const XUL::ListItem& item = items->at(static_cast<uint64_t>(event.getVarData()));
    const std::string feature = narrow(box.getId());
    if (item.getId().find(kCustomItem) == std::wstring::npos) {
        runEdit(oneValue(feature, narrow(item.getId())), false);
        return;
    }
    runEdit(oneValue("Custom" + feature, narrow(item.getLabel())), false);
    runEdit(oneValue(feature, "Custom"), false);
}

void DevDrawerSettings::onOverrideToggled(EventArg<XUL::Toggle> event) {
    XUL::Toggle& box = event.getSender();
    runEdit(oneValue(narrow(box.getId()), box.isChecked() ? "True" : "False"), false);
}

void DevDrawerSettings::applyDrawerDefaults(const Property& defaults) {
    const std::string family = modelValue("ModelSelection");
    const std::string number = modelValue("ModelNumber");
    const std::string customisation = modelValue("XMLCustomisation");
    const bool keepsAuto =
        family == "EX-VQ" || family == "Corlis" || (family == "Universal" && number != "KXR");
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const std::string& name : drawerProperties) {
        if (!defaults.exists(name))
            continue;
        std::string value = settingText(defaults[name]);
        if (value == "A4" && isNorthAmericanShipment() && customisation == "false")
            value = "Letter";
        else if (value == "Plain_Auto" && !keepsAuto)
            value = "Plain";
        transition->addValueTransition(name, PropertyValue(value));
    }
    runEdit(transition, true);
}

void DevDrawerSettings::onRestoreDefaults(EventArg<XUL::Button>) {
    if (modelValue("XMLCustomisation") == "true") {
        PropertyManager customisation;
        m_host.applyXMLCustomisation(customisation);
        applyDrawerDefaults(customisation);
        return;
    }
    PropertyManager defaults;
    try {
        SmartPtr<BackingStore> store = m_host.getToolkit()->getURLResolver().resolve(kDefaultsDocument);
        if (!store || !defaults.load(store))
            return;
    } catch (const Exception&) {
        // No defaults file: nothing to restore.
        return;
    }
    const std::wstring family = settingTextW(m_host.model()->getValue("ModelSelection"));
    for (const auto& [name, entry] : std::as_const(defaults))
        if (settingTextW(entry["ModelNumber"]) == family)
            applyDrawerDefaults(entry);
}

void DevDrawerSettings::onOK(XUL::SubDialogEventArg&) {
    clearWorkingSettings();
}

void DevDrawerSettings::onCancel(XUL::SubDialogEventArg&) {
    SmartPtr<State::Transition> transition(new State::Transition());
    PropertyManager& store = undoStore();
    while (store.size() > 0) {
        const std::string name = store.begin()->first;
        transition->addValueTransition(name, static_cast<const PropertyValue&>(store[name]));
        store.remove(name);
    }
    m_host.doTransition(transition, false, true);
}

} // namespace Qvist
