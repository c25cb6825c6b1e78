// What the Others page saves when the sheet's OK or Apply is pressed: the encoded codes, the
// custom paper forms, the nickname (refused with forbidden characters) and the printer's SNMP
// settings.
#include "others/OthersPlugin.h"

#include "core/Exception.h"
#include "core/Printer.h"
#include "core/Scramble.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "services/PrinterDataIO.h"
#include "services/logger/Logger.h"

using namespace Qvist;

namespace {

const wchar_t* const kNickNameError = L"chrome://base/content/dlg_nicknameerrorchar.xul";
const wchar_t* const kStoredSettings = L"KESTPrinterDefaultsPSettings";
// The characters a nickname must not hold.
const char kForbidden[] = "/\\[]\":;|<>+=,?*\t";
// The SNMP settings the printer's stored device settings carry. The pass phrases are kept only
// in the user's own SNMPv3 user file.
const char* const kStoredSnmpSettings[] = {"SNMPVersion",  "SNMPCommunityName", "SNMPUserIDFile",
                                           "SNMPUserName", "AuthProtocol",      "PrivacyProtocol"};

} // namespace

void OthersPlugin::onPagePreAccept(SmartPtr<XUL::PreAcceptEventArg> event) {
    const bool encryption = valueOf("EncryptionEnabled") == "True";
    clearOrEncodeCode("DepartmentCode", "DepartmentCodeEx", encryption);
    clearOrEncodeCode("ProjectCode", "ProjectCodeEx", encryption);
    commitCustomForms();
    // A refused nickname keeps the sheet open: nothing of this page is saved yet.
    if (acceptNickName(*event))
        storeSnmpSettings();
}

void OthersPlugin::clearOrEncodeCode(const char* code, const char* encoded, bool encryption) {
    const std::string text = valueOf(code);
    if (text.empty() || text == "-1")
        apply(encoded, "");
    else if (encryption)
        apply(encoded, Encrypt(text));
}

// A failed commit is logged; the page's other steps still run.
void OthersPlugin::commitCustomForms() {
    if (!customForms)
        return;
    try {
        Printer printer(settingTextW(getHost().getConfig()["orvelle.printer.name"]));
        customForms->commitForms(printer);
    } catch (const Exception& error) {
        getHost().log().print(Services::Logger::kError,
                              "Others: the custom paper forms could not be committed: " + error.repr());
    }
}

bool OthersPlugin::acceptNickName(XUL::PreAcceptEventArg& event) {
    auto box = textBoxes.find("ePTKWJobAuthentication_NickName");
    if (box == textBoxes.end())
        return true;
    const std::string name = narrow(box->second->getValue());
    if (name.find_first_of(kForbidden, 0, sizeof kForbidden - 1) == std::string::npos) {
        apply("NickName", name);
        return true;
    }
    if (SmartPtr<XUL::GUI> hostGui = getHost().getGUI())
        if (SmartPtr<XUL::GUI> dialog = hostGui->openSubDialog(kNickNameError))
            dialog->show();
    event.cancel();
    return false;
}

// Only after the SNMP settings dialog was confirmed (or all defaults restored).
void OthersPlugin::storeSnmpSettings() {
    PropertyManager& settings = getSettings();
    if (!std::as_const(settings).exists("SnmpSet") || !static_cast<bool>(std::as_const(settings)["SnmpSet"]))
        return;
    try {
        Printer printer(settingTextW(getHost().getConfig()["orvelle.printer.name"]));
        PropertyManager stored;
        SmartPtr<Services::PrinterDataIO> io(new Services::PrinterDataIO(printer, kStoredSettings));
        stored.loadIO(io);
        for (const char* name : kStoredSnmpSettings)
            stored[name] = model().getValue(name);
        storeDeviceSettings(printer, stored);
    } catch (const Exception& error) {
        getHost().log().print(Services::Logger::kError,
                              "Others: the printer's SNMP settings could not be stored: " + error.name());
    }
}
