// What the Others page decides when its window is first made: which of its buttons the user may
// use, and the address behind the link to the device's web pages.
#include "others/OthersPlugin.h"

#include "commonleftbox/ControlPanelParent.h"
#include "core/TextConv.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/PortAddress.h"
#include "properties/SettingText.h"
#include "pwdutils/SystemInfo.h"

using namespace Qvist;

void OthersPlugin::onPageShown(RawPtr<XUL::Visible>) {
    const std::wstring printer = settingTextW(getHost().getConfig()["orvelle.printer.name"]);
    parentIsControlPanel = importButton && isParentControlPanel(importButton, false);
    const bool mayAdminister = parentIsControlPanel && hasUserAdminPriv(printer);
    for (XUL::Button* button : {importButton.get(), exportButton.get(), customPaperButton.get()})
        if (button)
            button->setEnabled(mayAdminister);
    if (!mayAdminister && uiMode() != "PDC")
        if (auto it = snmpControls.find("but_othSnmpSet"); it != snmpControls.end())
            it->second->disable();
    if (customPaperButton && valueOf("ModelSelection") == "Universal" && valueOf("ModelNumber") != "ZAD")
        customPaperButton->disable();

    SmartPtr<XUL::Visible> link = find<XUL::Visible>(L"txtlnk_Carrow");
    if (!link)
        return;
    if (valueOf("ModelNumber") == "ZAD" || valueOf("EnableCarrowLink") == "False") {
        link->disable();
        return;
    }
    const std::wstring address = findDeviceAddress();
    if (!address.empty())
        deviceAddress = address;
    link->setEnabled(!address.empty());
}

// Without a device status object no address can be asked for: the link stays off.
std::wstring OthersPlugin::findDeviceAddress() {
    SmartPtr<MFPStatus> status = uiHost().getMFPStatus();
    if (!status)
        return std::wstring();
    if (const std::string held = status->getAddress(); !held.empty())
        return widen(held);
    std::wstring printer = settingTextW(getHost().getConfig()["orvelle.printer.name"]);
    wchar_t buffer[kAddressBufferLength] = {};
    bool ipv6 = false;
    bool ipx = false;
    if (GetIPAddress(printer.data(), 0, buffer, ipv6, ipx, true, status) != kAddressUnknown)
        return buffer;
    // A port whose device is found by local discovery.
    std::wstring discovered = settingTextW(model().getValue("LocalDiscoveryIP"));
    const PropertyManager& initial = uiHost().getInitialDevSettings();
    if (discovered.empty() && initial.exists("LocalDiscoveryIP"))
        discovered = settingTextW(initial["LocalDiscoveryIP"]);
    return discovered;
}
