// DevLocalDiscovery's dialog: the device list, the Start, manual selection and settings
// buttons, OK (the port for the chosen printer), Cancel and Help.
#include "DevLocalDiscovery.h"

#include "DevDiscoverySettings.h"
#include "DevLdpopup.h"
#include "DevManualSelection.h"
#include "DiscoverSettings.h"
#include "DiscoverySettingsText.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "snmp/IpAddress.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include <cstring>

namespace Qvist {

namespace {

const wchar_t kDocument[] = L"chrome://devicesettings/content/dlg_localdiscovery.xul";
const wchar_t kRetrievalFail[] = L"chrome://devicesettings/content/dlg_retrievalfail.xul";
const wchar_t kManualFail[] = L"chrome://devicesettings/content/dlg_manualretrievalfail.xul";
const wchar_t kInvalidRange[] = L"chrome://devicesettings/content/dlg_invalidiprange.xul";

// Commits the settings model's savepoint when the dialog reached its printer, and rolls it back
// on every other way out.
class SavepointGuard {
public:
    explicit SavepointGuard(UIHost& host) : host_(host) { host_.modelSavepoint(); }
    ~SavepointGuard() {
        if (commit)
            host_.modelCommit();
        else
            host_.modelRollback();
    }
    SavepointGuard(const SavepointGuard&) = delete;
    SavepointGuard& operator=(const SavepointGuard&) = delete;
    bool commit = false;

private:
    UIHost& host_;
};

} // namespace

bool DevLocalDiscovery::show() {
    m_cancelled = false;
    m_dialogGui = m_tabGui ? m_tabGui->openSubDialog(kDocument) : SmartPtr<XUL::GUI>();
    SmartPtr<XUL::SubDialog> dialog(m_dialogGui ? m_dialogGui->getRoot() : SmartPtr<XUL::Visible>());
    if (!dialog)
        return false;
    m_start = SmartPtr<XUL::Button>(m_dialogGui->findComponent(L"btn_StartDiscovery"));
    m_manual = SmartPtr<XUL::Button>(m_dialogGui->findComponent(L"btn_ManualSelection"));
    m_settingsButton = SmartPtr<XUL::Button>(m_dialogGui->findComponent(L"btn_DiscoverySettings"));
    m_list = SmartPtr<XUL::ListView>(m_dialogGui->findComponent(L"lib_LocalDiscovery"));
    SmartPtr<XUL::DefaultListViewData> rows(m_list ? m_list->getData() : SmartPtr<XUL::ListViewData>());
    if (!m_start || !m_manual || !m_settingsButton || !rows || !dialog->getOKButton())
        return false;
    m_listData = rows;
    m_start->onClick.connect(this, &DevLocalDiscovery::onStartDiscovery);
    m_manual->onClick.connect(this, &DevLocalDiscovery::onManualSelection);
    m_settingsButton->onClick.connect(this, &DevLocalDiscovery::onDiscoverySettings);
    m_listData->onSelectionChange.connect(this, &DevLocalDiscovery::onListChanged);
    m_listData->onContentChange.connect(this, &DevLocalDiscovery::onListChanged);
    dialog->accepting.connect(this, &DevLocalDiscovery::onOK);
    dialog->cancelling.connect(this, &DevLocalDiscovery::onCancel);
    dialog->helpRequested.connect(this, &DevLocalDiscovery::onHelp);
    if (m_listData->size() == 0)
        dialog->getOKButton()->disable();
    SavepointGuard savepoint(*m_host);
    m_dialogGui->show();
    savepoint.commit = m_accepted;
    return m_accepted;
}

void DevLocalDiscovery::enableButtons(bool enabled) {
    for (XUL::Button* button : {m_start.get(), m_manual.get(), m_settingsButton.get()})
        button->setEnabled(enabled);
}

bool DevLocalDiscovery::rangeUsable() {
    const PropertyManager& settings = m_discoverySettings;
    const IpAddress from4(rangeSettingText(settings, "IpV4From")), to4(rangeSettingText(settings, "IpV4To"));
    const bool ipv4 = settingIs(settings["IpV4Search"], "true") && from4.valid() && !from4.isIPv6() &&
                      to4.valid() && !to4.isIPv6() && isAddressLessOrEqual(from4, to4);
    const IpAddress from6(rangeSettingText(settings, "IpV6From")), to6(rangeSettingText(settings, "IpV6To"));
    const bool ipv6 = settingIs(settings["IpV6Search"], "true") && from6.isIPv6() && to6.isIPv6() &&
                      std::memcmp(from6.octets().data(), to6.octets().data(), 16) <= 0;
    return ipv4 || ipv6;
}

void DevLocalDiscovery::onStartDiscovery(EventArg<XUL::Button>) {
    if (m_busy)
        return;
    m_busy = true;
    // Range mode with no range to search says so rather than doing nothing.
    if (settingIs(std::as_const(m_discoverySettings)["LocalSubnetSearch"], "false") && !rangeUsable()) {
        showDeviceMessage(m_dialogGui, kInvalidRange);
        m_busy = false;
        return;
    }
    enableButtons(false);
    clearFound();
    runDiscovery();
    enableButtons(true);
    if (auto* peer = dynamic_cast<XUL::Win32Peer*>(m_start->getPeer().get()))
        peer->setFocus();
}

void DevLocalDiscovery::runDiscovery() {
    if (!settingIs(std::as_const(m_discoverySettings)["Valid"], "true"))
        loadDefaultSettings();
    DiscoverSettings worker(m_host, m_dialogGui, this);
    worker.execute();
    m_busy = false;
}

void DevLocalDiscovery::onListChanged(XUL::ListDataEventArg event) {
    SmartPtr<XUL::SubDialog> dialog(m_dialogGui ? m_dialogGui->getRoot() : SmartPtr<XUL::Visible>());
    if (!dialog || !dialog->getOKButton())
        return;
    if (m_listData->size() == 0)
        dialog->getOKButton()->disable();
    else if (event.type == XUL::SelectionChanged && m_listData->selectedIndex() < m_listData->size())
        dialog->getOKButton()->enable();
}

void DevLocalDiscovery::onOK(XUL::SubDialogEventArg&) {
    m_busy = false;
    m_accepted = createPort();
}

void DevLocalDiscovery::onCancel(XUL::SubDialogEventArg&) {
    m_busy = false;
    m_cancelled = true;
    showDeviceMessage(m_dialogGui, kRetrievalFail);
}

void DevLocalDiscovery::onHelp(XUL::SubDialogEventArg&) {
    m_host->showHelp(L"chrome://devicesettings/locale/LD.chm", L"0");
}

void DevLocalDiscovery::onDiscoverySettings(EventArg<XUL::Button>) {
    m_busy = false;
    SmartPtr<DevDiscoverySettings> dialog(new DevDiscoverySettings(*m_host, m_dialogGui, pluginSettings()));
    dialog->settings().merge(m_discoverySettings);
    if (dialog->show())
        m_discoverySettings.merge(dialog->settings());
}

void DevLocalDiscovery::onManualSelection(EventArg<XUL::Button>) {
    m_busy = false;
    std::vector<std::wstring> addresses;
    SmartPtr<DevManualSelection> dialog(
        new DevManualSelection(*m_host, m_dialogGui, pluginSettings(), addresses));
    if (!dialog->show())
        return;
    const int version = snmpVersion();
    clearFound();
    if (!settingIs(std::as_const(m_discoverySettings)["Valid"], "true"))
        loadDefaultSettings();
    for (const std::wstring& address : addresses)
        if (!queryDevice(narrow(address), version))
            showDeviceMessage(m_dialogGui, kManualFail);
}

} // namespace Qvist
