#include "bypass/BypassDialog.h"

#include "bypass/BypassRule.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "services/logger/Trace.h"
#include "ui/components/buttons/Toggle.h"
#include "ui/xul/GUI.h"

namespace Qvist {

namespace {

constexpr const wchar_t* kDoNotShow = L"DoNotShowBypassConfirm";

} // namespace

void showBypassDialog(SmartPtr<XUL::GUI> gui, UIHost& host) {
    const PropertyManager& config = host.getConfig();
    const Printer printer(settingTextW(config["orvelle.printer.name"]));
    if (PrinterRegistry::exists(printer, kDoNotShow) || host.isLoadingSettings() || !isBypassRequired(host))
        return;
    SmartPtr<XUL::GUI> dialog =
        gui ? gui->openSubDialog(L"chrome://base/content/dlg_confirmbypass.xul") : nullptr;
    if (!dialog)
        return;
    // A document without the toggle only informs.
    SmartPtr<XUL::Toggle> noAgain = dialog->findComponent(L"bypass_noagain");
    dialog->show();
    if (!noAgain || !noAgain->isChecked())
        return;
    try {
        PrinterRegistry(printer, kDoNotShow).setValue(DWORD(1));
    } catch (const RegistryError& e) {
        Services::Trace::exception(__FILE__, "showBypassDialog", narrow(e.what()));
    }
}

} // namespace Qvist
