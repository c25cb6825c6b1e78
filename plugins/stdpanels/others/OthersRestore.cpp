// Restoring all defaults from the Others page: after the user confirms, the generic reset of the
// host and what it does not know (print-job restrictions, paper and duplex by region, the
// customised or plain driver's SNMP, nickname and letterhead defaults, the printing defaults
// file, a locked watermark); and the customisation choices after the left box's own restore.
#include "others/OthersPlugin.h"

#include "core/File.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/SuppressSignal.h"
#include "core/TextConv.h"
#include "model/ConfigurationQueries.h"
#include "profiles/ProfileListData.h"
#include "properties/Engine.h"
#include "properties/SettingText.h"
#include "pwdutils/SystemInfo.h"
#include "ui/components/lists/ListBox.h"
#include "ui/components/lists/DefaultListData.h"

using namespace Qvist;

namespace {

const wchar_t* const kConfirmDialog = L"chrome://base/content/dlg_confirmRestoreAllDefaults.xul";
const char* const kSnmpSettings[] = {"SNMPVersion",  "SNMPCommunityName", "SNMPUserIDFile",
                                     "SNMPUserName", "SNMPAuthPassword",  "SNMPPrivPassword",
                                     "AuthProtocol", "PrivacyProtocol"};

} // namespace

void OthersPlugin::onRestoreAllDefaultsClicked(EventArg<XUL::Button>) {
    SmartPtr<XUL::GUI> dialog = gui ? gui->openSubDialog(kConfirmDialog) : nullptr;
    SmartPtr<XUL::SubDialog> root = dialog ? SmartPtr<XUL::SubDialog>(dialog->getRoot()) : nullptr;
    if (!root)
        return;
    root->accepting.connect(this, &OthersPlugin::onRestoreConfirmed);
    dialog->show();
    if (!restoreConfirmed)
        throw SuppressSignal();
    restoreAllDefaults();
    restoreConfirmed = false;
}

std::wstring OthersPlugin::defaultNickName() {
    return printerText(L"ALIAS").value_or(getWindowsUserName());
}

void OthersPlugin::restoreAllDefaults() {
    UIHost& host = uiHost();
    PropertyManager& config = getHost().getConfig();
    std::optional<std::string> watermark;
    if (uiMode() == "PDC")
        for (const std::string& locked : host.engine()->getFeaturesByAnnotation("lock", ""))
            if (locked.find("WatermarkSel") != std::string::npos)
                watermark = valueOf("WatermarkSel");
    host.setDefaultsV2("*", true);
    if (SmartPtr<ProfileListData> profiles = host.getProfileList())
        profiles->setSelectedIndex(0);

    SmartPtr<State::Transition> restore(new State::Transition("DisplayingDriverUI", "True"));
    if (static_cast<bool>(model().getValue("PrivatePrintRestriction")))
        restore->addValueTransition("PrintJob", "Private");
    else if (static_cast<bool>(model().getValue("HoldPrintRestriction")))
        restore->addValueTransition("PrintJob", "Hold");
    PropertyManager customisation;
    host.applyXMLCustomisation(customisation);
    if (!configFlag(config, "orvelle.pdc.modified"))
        addRegionDefaults(*restore);
    if (valueOf("XMLCustomisation") == "true") {
        const PropertyManager& c = customisation;
        if (c.exists("SNMPCommunityName"))
            apply("SNMPCommunityName", settingText(c["SNMPCommunityName"]));
        restoreCustomisedChoices(customisation);
    } else {
        addDeviceSnmpDefaults(*restore);
    }
    applyPrintingDefaultsFile(*restore);
    apply(restore);
    if (watermark)
        apply("WatermarkSel", *watermark);
}

void OthersPlugin::addRegionDefaults(State::Transition& restore) {
    if (valueOf("ShipmentCulture") == "USA") {
        restore.addValueTransition("OriginalPaperSize", "Letter");
        restore.addValueTransition("PaperType", "Plain");
        restore.addValueTransition("InserterUnitPaperSize", "Letter");
    }
    const std::string duplex = valueOf("DefaultDuplexMode");
    const std::string region = valueOf("MFPRegion");
    if (duplex == "Duplex" ||
        (duplex != "Simplex" && (region == "europe" || region == "invalid" || !uiHost().getMFPStatus())))
        restore.addValueTransition("_2SidePrinting", "LongEdge");
    else if (duplex == "Simplex")
        restore.addValueTransition("_2SidePrinting", "None");
    else if (SmartPtr<XUL::ListBox> folding = find<XUL::ListBox>(L"Folding"))
        if (SmartPtr<XUL::DefaultListData> items{folding->getData()}; items && items->size() > 0)
            items->setSelectedIndex(0);
    if (valueOf("CvNModel") == "True" && valueOf("Color") != "Black-White")
        restore.addValueTransition("AutoTrapping", "True");
}

// The customisation's SNMP communication, nickname and letterhead, each applied at once.
void OthersPlugin::restoreCustomisedChoices(const PropertyManager& customisation) {
    if (valueOf("SNMPForAll") == "True" && customisation.exists("SNMPSupported")) {
        SmartPtr<State::Transition> snmp(new State::Transition(
            "JobSNMPCommunication",
            settingText(customisation["SNMPSupported"]) == "True" ? "SNMPCommunication" : "None"));
        snmp->addValueTransition("ExplicitXMLJobSNMPCommunication", "");
        apply(snmp);
    }
    if (valueOf("NickName") == "????") {
        const std::wstring name = defaultNickName();
        showText("ePTKWJobAuthentication_NickName", name);
        apply("NickName", narrow(name));
    }
    if (settingText(customisation["EnhanceLetterhead"]) == "True") {
        SmartPtr<State::Transition> letterhead(
            new State::Transition("LetterHeadPrintMode", "LetterHeadEnhance"));
        letterhead->addValueTransition("EnhanceLetterheadEnabled", "True");
        apply(letterhead);
    }
}

// The plain driver's SNMP defaults from its device-settings defaults file. A file in neither
// folder is not read: the SNMP settings then keep their values.
void OthersPlugin::addDeviceSnmpDefaults(State::Transition& restore) {
    const std::wstring name = configText("orvelle.driver.prefix") + L"devSettings.xml";
    File file = File(configText("orvelle.user.localcust.path")) / name;
    if (configText("orvelle.user.localcust.path").empty() || !file.exists())
        file = File(configText("orvelle.driver.path")) / name;
    if (!file.exists())
        return;
    PropertyManager defaults;
    defaults.load(file);
    const PropertyManager& d = defaults;
    for (const char* setting : kSnmpSettings)
        restore.addValueTransition(setting, d.exists(setting) ? PropertyValue(d[setting])
                                                              : PropertyValue(std::string()));
    getSettings()["SnmpSet"] = true;
}

// The printing defaults file replaces the values of the restore that it holds.
void OthersPlugin::applyPrintingDefaultsFile(State::Transition& restore) {
    File file;
    if (const std::optional<std::wstring> path = printerText(L"Profile_Path"); path && !path->empty())
        file = File(*path);
    if (file == File() || !file.exists())
        file = File(configText("orvelle.driver.path")) / (configText("orvelle.driver.prefix") + L"defpr.xml");
    if (!file.exists())
        return;
    PropertyManager defaults;
    defaults.load(file);
    const PropertyManager& f = defaults;
    for (auto& [setting, value] : restore.getValueTransitions()) {
        if (!f.exists(setting))
            continue;
        value = f[setting];
        if (setting == "_2SidePrinting")
            getHost().getConfig()["defprofile.modified.duplex"] = true;
    }
}

void OthersPlugin::onLeftBoxRestoreDefaults(EventArg<XUL::Button>) {
    if (valueOf("XMLCustomisation") != "true")
        return;
    PropertyManager customisation;
    uiHost().applyXMLCustomisation(customisation);
    restoreCustomisedChoices(customisation);
}
