// Alternative printing at print time: a held job of an "xDRL" printer whose device does not
// answer goes to the printer's alternative printer ("ALTERNATIVE" in its printer data) or is
// cancelled, as the user chooses. The answer is left in the model for the job.
#include "TandemPrintPlugin.h"

#include "core/Printer.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "model/Model.h"
#include "properties/SettingText.h"
#include "services/Localise.h"
#include "ui/components/Toolkit.h"
#include "ui/components/dialogs/MessagePopup.h"

#include <algorithm>

namespace Qvist {

namespace {

const wchar_t kAlternative[] = L"ALTERNATIVE";
const wchar_t kStrings[] = L"chrome://base/locale/strings.dtd";

} // namespace

bool TandemPrintPlugin::rootlessActivation() {
    if (!isEnabled())
        return false;
    runTransition({{"pluginTandemPrint", PropertyValue("True")}});
    if (bool(getHost().getConfig()["orvelle.alternative.enable"]) && modelText("Product") == "xDRL" &&
        modelText("PrintJob") == "Hold" && modelText("TandemPrintOn") != "True")
        return checkAlternativePrinter(kAlternative);
    return false;
}

bool TandemPrintPlugin::checkAlternativePrinter(const std::wstring& valueName) {
    const std::wstring own = settingTextW(getHost().getConfig()["orvelle.printer.name"]);
    const bool alternative = valueName == kAlternative;
    PropertyManager& values = uiHost().model()->toPropManager();
    std::wstring name;
    if (PrinterRegistry::exists(own, valueName)) {
        try {
            name = PrinterRegistry(own, valueName).getStringValue();
        } catch (const RegistryError&) {
            name.clear();
        }
    }
    if (!name.empty() && name != own && Printer(name).getHandle()) {
        if (alternative) {
            values["AlternativePrinter"] = PropertyValue(narrow(name));
            values["PopupAlternativePrinting"] = PropertyValue("True");
        }
        return true;
    }
    if (alternative)
        values["AlternativePrinterExist"] = PropertyValue("False");
    return false;
}

size_t TandemPrintPlugin::promptIndex(size_t handlers) {
    const bool oneTouch = modelText("OneTouchShowDlg") == "True";
    const size_t wanted = modelText("UseUserAuthentication") == "True" && oneTouch ? 2 : oneTouch ? 1 : 0;
    return std::min(wanted, handlers);
}

void TandemPrintPlugin::promptAlternativePrinting(SmartPtr<XUL::GUI> built) {
    SmartPtr<Model> model = uiHost().model();
    if (bool(model->getValue("CancelJob")))
        return;
    if (modelText("PopupAlternativePrinting") != "True" || isDeviceAlive())
        return;
    SmartPtr<XUL::Toolkit> toolkit = getHost().getToolkit();
    if (SmartPtr<BackingStore> strings = toolkit->getURLResolver().resolve(std::wstring(kStrings)))
        toolkit->getLocalise().load(strings);
    Services::Localise& localise = toolkit->getLocalise();
    const std::wstring message =
        localise.localiseString(L"$IDS_ALTERNATIVE_PRINTING_MSG1;\n$IDS_ALTERNATIVE_PRINTING_MSG2;\n$IDS_PRINTER_LABEL;") +
        settingTextW(model->getValue("AlternativePrinter"));
    const std::wstring title = localise.localiseString(L"$IDS_CONFIRM;");
    SmartPtr<XUL::MessagePopup> popup(new XUL::MessagePopup(toolkit, built ? built->getRoot() : nullptr, message,
                                                            title, XUL::MessageType::Information,
                                                            XUL::ButtonCombination::OkCancel));
    popup->show();
    PropertyManager& values = model->toPropManager();
    if (popup->getResult() == 1)
        values["DoAlternativePrinting"] = PropertyValue("True");
    else
        values["CancelJob"] = PropertyValue("True");
    if (settingText(values["DoAlternativePrinting"]) != "True") {
        values.remove("DoAlternativePrinting");
        values.remove("AlternativePrinter");
    }
    values.remove("PopupAlternativePrinting");
}

} // namespace Qvist
