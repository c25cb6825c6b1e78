/*
 * Offers other installed printers as alternative and eco devices and remembers the user's picks.
 * Filling the lists first copies the stored choices, then removes the pages the configuration or
 * model rules out, and loads printers for the rest. A pick is written straight into the plug-in's
 * settings, outside the host model's savepoint, so Cancel has to write the copies back itself. The
 * small helpers for reading the model and configuration and for running a single transition also
 * serve the dialog's other parts.
 */
#include "DevCustomisation.h"

#include "InstalledFamilyPrinters.h"

#include "model/ConfigurationQueries.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/DefaultListItem.h"
#include "ui/components/tabs/TabPanel.h"

namespace Qvist {

namespace {

const wchar_t* const kAlternativePage = L"customization_alternative_tab";
const wchar_t* const kEcoPage = L"customization_eco_tab";

} // namespace

std::string DevCustomisation::modelValue(const std::string& feature) {
    return settingText(m_host.model()->getValue(feature));
}

bool DevCustomisation::configFlag(const std::string& key) {
    const PropertyValue& value = m_host.getConfig()[key];
    // The empty test comes first, so a key without a value counts as off and is not converted.
    return value.propertyType() != PropertyValue::Empty && static_cast<bool>(value);
}

void DevCustomisation::runOne(const std::string& feature, const PropertyValue& value) {
    m_host.doTransition(SmartPtr<State::Transition>(new State::Transition(feature, value)), false, true);
}

void DevCustomisation::offerPrinters(const std::string& comboId, const std::vector<std::wstring>& printers,
                                     const std::wstring& remembered) {
    SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(comboId);
    SmartPtr<XUL::DefaultListData> items(box ? box->getData() : nullptr);
    if (!items)
        return;
    // The document's own "none" item comes first.
    for (size_t position = 0; position < printers.size(); ++position) {
        items->push_back(XUL::DefaultListItem(printers[position], printers[position]));
        // The "none" item holds index 0, so the printer at position 0 is item 1. A remembered
        // printer that is not in the list changes no selection.
        if (printers[position] == remembered)
            items->setSelectedIndex(position + 1);
    }
}

void DevCustomisation::fillDeviceChoices() {
    // Both copies are taken before the early return and before a list is filled, since Cancel
    // writes them back whichever pages are shown.
    savedAltDevice = settingTextW(m_settings["altSelectedDevice"]);
    savedEcoDevice = settingTextW(m_settings["ecoSelectedDevice"]);
    const std::wstring printer = settingTextW(m_host.getConfig()["orvelle.printer.name"]);
    const bool alternative = configFlag("orvelle.alternative.enable");
    const bool eco = configFlag("orvelle.driver.ECOProposalSupport");
    SmartPtr<XUL::TabPanel> pages(m_gui ? m_gui->getRoot() : SmartPtr<XUL::Visible>());
    const auto removePage = [&](const wchar_t* id) {
        if (pages)
            pages->removePage(id);
    };
    // Either condition rules out both pages, whatever the two enable flags say, and no printers
    // are looked up.
    if (settingText(m_host.getConfig()["UIMode"]) == "PDC" || modelValue("ModelNumber") == "KXR") {
        removePage(kAlternativePage);
        removePage(kEcoPage);
        return;
    }
    if (!alternative)
        removePage(kAlternativePage);
    if (!eco)
        removePage(kEcoPage);
    if (alternative) {
        std::vector<std::wstring> printers;
        // Alternative devices are asked for with the fixed family "xDRL", the eco devices below
        // with this printer's own product.
        getInstalledFamilyPrinters(printers, printer, "xDRL");
        offerPrinters("cmb_alternative_selecteddevices", printers, savedAltDevice);
    }
    if (eco) {
        std::vector<std::wstring> printers;
        getInstalledFamilyPrinters(printers, printer, modelValue("Product"));
        offerPrinters("cmb_eco_selecteddevices", printers, savedEcoDevice);
    }
}

void DevCustomisation::storeChoice(const char* key, EventArg<XUL::ComboBox>& event) {
    SmartPtr<XUL::ListData> items(event.getSender().getData());
    // With no valid selection the stored setting stays as it is.
    if (!items || items->selectedIndex() >= items->size())
        return;
    const std::wstring id = items->selectedItem().getId();
    // "none" is stored as an empty text, so the settings do not hold the item's id as if it were a
    // printer name.
    m_settings[key] = id == L"none" ? std::wstring() : id;
}

void DevCustomisation::onAlternativeDeviceSelected(EventArg<XUL::ComboBox> event) {
    storeChoice("altSelectedDevice", event);
}

void DevCustomisation::onEcoDeviceSelected(EventArg<XUL::ComboBox> event) {
    storeChoice("ecoSelectedDevice", event);
}

void DevCustomisation::putBackSelectedDevices() {
    // The qualified name is needed: inside the class the plain name finds this member, which takes
    // no arguments.
    Qvist::putBackSelectedDevices(m_host.getConfig(), m_settings, savedAltDevice, savedEcoDevice);
}

void putBackSelectedDevices(const Property& config, PropertyManager& settings,
                            const std::wstring& savedAltDevice, const std::wstring& savedEcoDevice) {
    // A setting whose feature is off is left untouched instead of being overwritten with the saved
    // copy.
    if (configFlag(config, "orvelle.alternative.enable"))
        settings["altSelectedDevice"] = savedAltDevice;
    if (configFlag(config, "orvelle.driver.ECOProposalSupport"))
        settings["ecoSelectedDevice"] = savedEcoDevice;
}

void restoreSelectedDevices(UIHost& host, PropertyManager& settings, const std::wstring& savedAltDevice,
                            const std::wstring& savedEcoDevice) {
    // The rollback covers the model only. The device choices live in the plug-in's settings and
    // need the separate step below.
    host.modelRollback();
    putBackSelectedDevices(host.getConfig(), settings, savedAltDevice, savedEcoDevice);
}

} // namespace Qvist
