#include "DevDiscoverySettings.h"

#include "AddressChecks.h"
#include "DialogWidgets.h"
#include "DiscoverySettingsText.h"
#include "core/TextConv.h"
#include "kvtc/snmp/NameResolution.h"
#include "model/Model.h"
#include "properties/SettingText.h"
#include "ui/components/dialogs/SubDialog.h"

#include <algorithm>
#include <utility>

namespace Qvist {

namespace {

const wchar_t kDocument[] = L"chrome://devicesettings/content/dlg_discoverysettings.xul";
const wchar_t kRangeMessage[] = L"chrome://devicesettings/content/dlg_invalidiprange.xul";

// The family settings with their check boxes, in the dialog's order.
struct FamilyBox {
    const char* setting;
    const wchar_t* box;
};
const std::array<FamilyBox, DevDiscoverySettings::kFamilies> kFamilyBoxes{{
    {"VqSearch", L"chk_LDModel2020"},        {"TolvSearch", L"chk_LDModel3030"},
    {"IstrelSearch", L"chk_LDModel3535"},    {"KelvarnSearch", L"chk_LDModel4040"},
    {"ExVqSearch", L"chk_LDModel2025"},      {"ExTolvSearch", L"chk_LDModel3050"},
    {"ExKelvarnSearch", L"chk_LDModel4045"}, {"ExIstrelSearch", L"chk_LDModel3560"},
    {"Mervale", L"chk_LDModel5051"},         {"Dunmere", L"chk_LDModel1145"},
    {"Ferrow", L"chk_LDModel1155"},          {"ExVQ2", L"chk_LDModel2035"},
    {"Corlis1", L"chk_LDModel2540"},         {"Corlis2", L"chk_LDModel3045"},
    {"ExKelvarn2", L"chk_LDModel4055"},      {"Brevan1", L"chk_LDModel2820"},
    {"Brevan2", L"chk_LDModel3220"},         {"ExIstrel2", L"chk_LDModel5560"},
    {"Hollet1", L"chk_LDModel4520"},         {"Galwyn", L"chk_LDModel6520"},
    {"Hollet2", L"chk_LDModel5020"},         {"EcoIstrel", L"chk_LDModel3565"},
    {"EcoIstrel2", L"chk_LDModel5565"},      {"Mervale2", L"chk_LDModel5052"},
    {"Mervale3", L"chk_LDModel5053"},        {"Lomaris", L"chk_LDModel6060"},
}};

// The first use's family choice on a brand's printers: these ticked, the others not.
const std::array<const char*, 7> kPelFamilies{"ExTolvSearch", "ExIstrelSearch", "Mervale", "Mervale2",
                                              "Dunmere",      "Ferrow",         "Mervale3"};
const std::array<const char*, 2> kZenloreFamilies{"Mervale3", "Hollet2"};

template <class Array> bool holds(const Array& names, const char* name) {
    return std::find_if(names.begin(), names.end(), [&](const char* n) { return std::string(n) == name; }) !=
           names.end();
}

const char* flag(bool on) {
    return on ? "true" : "false";
}

void enableBoth(const SmartPtr<XUL::TextBox>& from, const SmartPtr<XUL::TextBox>& to, bool enabled) {
    from->setEnabled(enabled);
    to->setEnabled(enabled);
}

} // namespace

DevDiscoverySettings::DevDiscoverySettings(UIHost& host, SmartPtr<XUL::GUI> owner,
                                           PropertyManager& snmpSettings)
    : m_host(host), m_ownerGui(std::move(owner)), m_snmpSettingsStore(snmpSettings) {}

DevDiscoverySettings::~DevDiscoverySettings() = default;

bool DevDiscoverySettings::findWidgets() {
    WidgetLookup find(*m_dialogGui);
    for (size_t i = 0; i < kFamilies; ++i)
        find(kFamilyBoxes[i].box, m_families[i]);
    find(L"btn_SNMPSett", m_snmpSettings);
    find(L"chk_DisSetIpxSearch", m_ipxSearch);
    find(L"chk_discovery_tcp", m_tcpIpSearch);
    find(L"rdb_discovery_subnet", m_subnet);
    find(L"rdb_discovery_range", m_range);
    find(L"chk_discovery_ipv4", m_ipv4Search);
    find(L"edt_discovery_ipv4from", m_ipv4From);
    find(L"edt_discovery_ipv4to", m_ipv4To);
    find(L"chk_discovery_ipv6", m_ipv6Search);
    find(L"edt_discovery_ipv6from", m_ipv6From);
    find(L"edt_discovery_ipv6to", m_ipv6To);
    return find.found();
}

bool DevDiscoverySettings::show() {
    m_dialogGui = m_ownerGui ? m_ownerGui->openSubDialog(kDocument) : SmartPtr<XUL::GUI>();
    if (!m_dialogGui)
        return false;
    SmartPtr<XUL::SubDialog> dialog(m_dialogGui->getRoot());
    // The widgets are used unchecked from here on: a document without one of them is not shown.
    if (!dialog || !findWidgets())
        return false;
    m_snmpSettings->onClick.connect(this, &DevDiscoverySettings::onSNMPSettingsClicked);
    dialog->accepting.connect(this, &DevDiscoverySettings::onOKClicked);
    m_ipxSearch->setEnabled(IsIPXSupported());

    const std::wstring brand = settingTextW(m_host.model()->getValue("Product"));
    if (brand == L"PEL" || brand == L"Zenlore")
        if (SmartPtr<XUL::Visible> devices = m_dialogGui->findComponent(L"groupbox_devices"))
            devices->setVisible(false);
    if (settingIs(std::as_const(m_settings)["Valid"], "true"))
        loadWidgets();
    else
        presetWidgets();

    m_subnet->onChange.connect(this, &DevDiscoverySettings::onScopeChange);
    m_range->onChange.connect(this, &DevDiscoverySettings::onScopeChange);
    m_ipv4Search->onChange.connect(this, &DevDiscoverySettings::onIPv4SearchChange);
    m_ipv6Search->onChange.connect(this, &DevDiscoverySettings::onIPv6SearchChange);
    m_tcpIpSearch->onChange.connect(this, &DevDiscoverySettings::onTcpIpSearchChange);
    updateTcpIpControls();
    updateScopeControls();
    updateIPv4Range();
    updateIPv6Range();
    m_dialogGui->show();
    return m_accepted;
}

void DevDiscoverySettings::loadWidgets() {
    const PropertyManager& settings = m_settings;
    const auto on = [&](const char* name) { return settingIs(settings[name], "true"); };
    for (size_t i = 0; i < kFamilies; ++i)
        m_families[i]->setChecked(on(kFamilyBoxes[i].setting));
    m_ipxSearch->setChecked(m_ipxSearch->isEnabled() && on("IpxSpxSearch"));
    m_tcpIpSearch->setChecked(on("TcpIpSearch"));
    if (on("LocalSubnetSearch"))
        m_subnet->setChecked(true);
    if (on("RangeSearch"))
        m_range->setChecked(true);
    m_ipv4Search->setChecked(on("IpV4Search"));
    m_ipv6Search->setChecked(on("IpV6Search"));
    const auto text = [&](const char* name, const SmartPtr<XUL::TextBox>& box) {
        const std::string value = rangeSettingText(settings, name);
        if (!value.empty())
            box->setValue(widen(value));
    };
    text("IpV4From", m_ipv4From);
    text("IpV4To", m_ipv4To);
    text("IpV6From", m_ipv6From);
    text("IpV6To", m_ipv6To);
}

void DevDiscoverySettings::presetWidgets() {
    const std::wstring brand = settingTextW(m_host.model()->getValue("Product"));
    for (size_t i = 0; i < kFamilies; ++i) {
        const char* setting = kFamilyBoxes[i].setting;
        const bool ticked = brand == L"PEL"       ? holds(kPelFamilies, setting)
                            : brand == L"Zenlore" ? holds(kZenloreFamilies, setting)
                                                  : true;
        m_families[i]->setChecked(ticked);
    }
    m_tcpIpSearch->setChecked(true);
    m_ipv4Search->setChecked(true);
    m_subnet->setChecked(true);
}

void DevDiscoverySettings::updateTcpIpControls() {
    const bool tcpIp = m_tcpIpSearch->isChecked();
    for (XUL::Visible* widget : std::initializer_list<XUL::Visible*>{m_subnet.get(), m_range.get(),
                                                                     m_ipv4Search.get(), m_ipv6Search.get()})
        widget->setEnabled(tcpIp);
    if (!tcpIp) {
        enableBoth(m_ipv4From, m_ipv4To, false);
        enableBoth(m_ipv6From, m_ipv6To, false);
        return;
    }
    if (m_range->isChecked()) {
        enableBoth(m_ipv4From, m_ipv4To, true);
        enableBoth(m_ipv6From, m_ipv6To, true);
        updateIPv4Range();
        updateIPv6Range();
    }
}

void DevDiscoverySettings::updateScopeControls() {
    if (m_subnet->isChecked()) {
        enableBoth(m_ipv4From, m_ipv4To, false);
        enableBoth(m_ipv6From, m_ipv6To, false);
    }
    if (m_range->isChecked()) {
        updateIPv4Range();
        updateIPv6Range();
    }
}

// The boxes open only while TCP/IP is searched too, so the order of the update steps cannot leave
// a range of an unsearched transport open.
void DevDiscoverySettings::enableIPv4Range() {
    if (m_tcpIpSearch->isChecked() && m_ipv4Search->isChecked() && m_range->isChecked())
        enableBoth(m_ipv4From, m_ipv4To, true);
}

void DevDiscoverySettings::enableIPv6Range() {
    if (m_tcpIpSearch->isChecked() && m_ipv6Search->isChecked() && m_range->isChecked())
        enableBoth(m_ipv6From, m_ipv6To, true);
}

void DevDiscoverySettings::updateIPv4Range() {
    if (m_ipv4Search->isChecked())
        enableIPv4Range();
    else
        enableBoth(m_ipv4From, m_ipv4To, false);
}

void DevDiscoverySettings::updateIPv6Range() {
    if (m_ipv6Search->isChecked())
        enableIPv6Range();
    else
        enableBoth(m_ipv6From, m_ipv6To, false);
}

void DevDiscoverySettings::onTcpIpSearchChange(EventArg<XUL::Toggle>) {
    updateTcpIpControls();
}

void DevDiscoverySettings::onScopeChange(EventArg<XUL::Toggle>) {
    updateScopeControls();
}

void DevDiscoverySettings::onIPv4SearchChange(EventArg<XUL::Toggle>) {
    updateIPv4Range();
}

void DevDiscoverySettings::onIPv6SearchChange(EventArg<XUL::Toggle>) {
    updateIPv6Range();
}

void DevDiscoverySettings::onOKClicked(XUL::SubDialogEventArg& event) {
    if (m_range->isChecked()) {
        const auto acceptable = [](const SmartPtr<XUL::CheckBox>& search, const SmartPtr<XUL::TextBox>& from,
                                   const SmartPtr<XUL::TextBox>& to, auto address, auto range) {
            return !search->isChecked() || (address(from->getValue()) && address(to->getValue()) &&
                                            range(from->getValue(), to->getValue()));
        };
        const bool ipv4 =
            acceptable(m_ipv4Search, m_ipv4From, m_ipv4To, isValidIPv4Address, isValidIPv4Range);
        const bool ipv6 =
            acceptable(m_ipv6Search, m_ipv6From, m_ipv6To, isValidIPv6Address, isValidIPv6Range);
        if (!ipv4 || !ipv6) {
            event.cancel();
            showRangeMessage(ipv4);
            return;
        }
    }
    m_accepted = true;
    writeSettings();
}

void DevDiscoverySettings::showRangeMessage(bool ipv4Acceptable) {
    SmartPtr<XUL::GUI> message = m_dialogGui->openSubDialog(kRangeMessage);
    if (!message)
        return;
    if (SmartPtr<XUL::Visible> label =
            message->findComponent(ipv4Acceptable ? L"lbl_ipv4error" : L"lbl_ipv6error"))
        label->setVisible(false);
    message->show();
}

void DevDiscoverySettings::writeSettings() {
    for (size_t i = 0; i < kFamilies; ++i)
        m_settings[kFamilyBoxes[i].setting] = flag(m_families[i]->isChecked());
    m_settings["IpxSpxSearch"] = flag(m_ipxSearch->isChecked());
    m_settings["TcpIpSearch"] = flag(m_tcpIpSearch->isChecked());
    m_settings["LocalSubnetSearch"] = flag(m_subnet->isChecked());
    m_settings["RangeSearch"] = flag(m_range->isChecked());
    m_settings["IpV4Search"] = flag(m_ipv4Search->isChecked());
    m_settings["IpV6Search"] = flag(m_ipv6Search->isChecked());
    m_settings["IpV4From"] = m_ipv4From->getValue();
    m_settings["IpV4To"] = m_ipv4To->getValue();
    m_settings["IpV6From"] = m_ipv6From->getValue();
    m_settings["IpV6To"] = m_ipv6To->getValue();
    m_settings["Valid"] = "true";
}

void DevDiscoverySettings::onSNMPSettingsClicked(EventArg<XUL::Button>) {
    showSNMPSettings(m_host, m_dialogGui, m_snmpSettingsStore);
}

} // namespace Qvist
