#include "DevManualSelection.h"

#include "AddressChecks.h"
#include "DevLdpopup.h"
#include "DialogWidgets.h"
#include "kvtc/snmp/NameResolution.h"
#include "ui/components/dialogs/SubDialog.h"

#include <utility>

namespace Qvist {

namespace {

const wchar_t kDocument[] = L"chrome://devicesettings/content/dlg_manualselection.xul";
const wchar_t kRetrievalFail[] = L"chrome://devicesettings/content/dlg_manualretrievalfail.xul";

// Refuses a proposed text with a character outside `allowed`: the box keeps its text and caret.
void refuseOutside(XUL::TextChangeEventArg& change, const wchar_t* allowed) {
    if (change.value.find_first_not_of(allowed) != std::wstring::npos)
        change.cancel();
}

} // namespace

DevManualSelection::DevManualSelection(UIHost& host, SmartPtr<XUL::GUI> owner, PropertyManager& snmpSettings,
                                       std::vector<std::wstring>& addresses)
    : m_host(host), m_ownerGui(std::move(owner)), m_snmpSettingsStore(snmpSettings), m_addresses(addresses) {}

DevManualSelection::~DevManualSelection() = default;

bool DevManualSelection::findWidgets() {
    WidgetLookup find(*m_dialogGui);
    find(L"rdb_manual_ipv4", m_ipv4);
    find(L"edt_manual_ipv4", m_ipv4Box);
    find(L"rdb_manual_ipv6", m_ipv6);
    find(L"edt_manual_ipv6", m_ipv6Box);
    find(L"edt_ManSelIpx1of2", m_ipxNetwork);
    find(L"edt_ManSelIpx2of2", m_ipxNode);
    find(L"edt_ManSelName", m_name);
    find(L"btn_SNMPSett", m_snmpSettings);
    return find.found();
}

bool DevManualSelection::show() {
    m_dialogGui = m_ownerGui ? m_ownerGui->openSubDialog(kDocument) : SmartPtr<XUL::GUI>();
    SmartPtr<XUL::SubDialog> dialog(m_dialogGui ? m_dialogGui->getRoot() : SmartPtr<XUL::Visible>());
    // Every widget is used unchecked below: a document without one of them is not shown.
    if (!dialog || !dialog->getOKButton() || !findWidgets())
        return false;
    m_ok = dialog->getOKButton();
    m_ok->disable();
    m_ipv4->setChecked(true);
    if (!IsIPXSupported()) {
        m_ipxNetwork->disable();
        m_ipxNode->disable();
    }
    m_ipv4Box->onChange.connect(this, &DevManualSelection::onIPv4TextChange);
    m_ipv4Box->onInput.connect(this, &DevManualSelection::onIPv4TextChange);
    m_ipv6Box->onChange.connect(this, &DevManualSelection::onIPv6TextChange);
    m_ipv6Box->onInput.connect(this, &DevManualSelection::onIPv6TextChange);
    m_ipv6Box->disable();
    for (XUL::TextBox* box :
         {m_ipv4Box.get(), m_ipv6Box.get(), m_ipxNetwork.get(), m_ipxNode.get(), m_name.get()})
        box->onInput.connect(this, &DevManualSelection::checkOKButton);
    m_snmpSettings->onClick.connect(this, &DevManualSelection::onSNMPSettingsClicked);
    m_ipv4->onChange.connect(this, &DevManualSelection::onAddressTypeChange);
    m_ipv6->onChange.connect(this, &DevManualSelection::onAddressTypeChange);
    dialog->accepting.connect(this, &DevManualSelection::onOKClicked);
    m_dialogGui->show();
    return m_accepted;
}

void DevManualSelection::onIPv4TextChange(SmartPtr<XUL::TextChangeEventArg> change) {
    refuseOutside(*change, L"0123456789.");
}

void DevManualSelection::onIPv6TextChange(SmartPtr<XUL::TextChangeEventArg> change) {
    refuseOutside(*change, L"0123456789abcdefABCDEF:");
}

void DevManualSelection::checkOKButton(SmartPtr<XUL::TextChangeEventArg> change) {
    updateOK(&change->getSender(), change->value);
}

void DevManualSelection::updateOK(const XUL::TextBox* changed, const std::wstring& proposed) {
    const auto text = [&](const SmartPtr<XUL::TextBox>& box) -> const std::wstring& {
        return box.get() == changed ? proposed : box->getValue();
    };
    const bool address = (m_ipv4->isChecked() && isValidIPv4Address(text(m_ipv4Box))) ||
                         (m_ipv6->isChecked() && isValidIPv6Address(text(m_ipv6Box))) ||
                         isValidIPXAddress(text(m_ipxNetwork), text(m_ipxNode));
    m_ok->setEnabled(!text(m_name).empty() && address);
}

void DevManualSelection::onAddressTypeChange(EventArg<XUL::Toggle> event) {
    const XUL::Toggle* sender = &event.getSender();
    if (sender == m_ipv6.get()) {
        m_ipv4Box->disable();
        m_ipv6Box->enable();
    } else if (sender == m_ipv4.get()) {
        m_ipv6Box->disable();
        m_ipv4Box->enable();
    }
    updateOK(nullptr, {});
}

void DevManualSelection::onSNMPSettingsClicked(EventArg<XUL::Button>) {
    showSNMPSettings(m_host, m_dialogGui, m_snmpSettingsStore);
}

// The chosen family's address when it passes; a chosen address that does not pass, with no IPX
// network typed either, is told to the user.
void DevManualSelection::onOKClicked(XUL::SubDialogEventArg&) {
    m_accepted = true;
    const std::wstring network = m_ipxNetwork->getValue();
    const auto take = [&](const SmartPtr<XUL::RadioButton>& radio, const SmartPtr<XUL::TextBox>& box,
                          bool (*valid)(const std::wstring&)) {
        if (!radio->isChecked())
            return false;
        if (valid(box->getValue())) {
            m_addresses.push_back(box->getValue());
            return true;
        }
        if (network.empty())
            showDeviceMessage(m_dialogGui, kRetrievalFail);
        return false;
    };
    if (take(m_ipv4, m_ipv4Box, isValidIPv4Address) || take(m_ipv6, m_ipv6Box, isValidIPv6Address))
        return;
    if (isValidIPXAddress(network, m_ipxNode->getValue()))
        m_addresses.push_back(network + L":" + m_ipxNode->getValue());
}

} // namespace Qvist
