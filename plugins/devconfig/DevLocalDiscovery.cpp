// DevLocalDiscovery's settings: the defaults, the working copies taken for a search, and the
// SNMP settings of the printer's model handed to device objects.
#include "DevLocalDiscovery.h"

#include "DiscoverySettingsText.h"
#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "model/DiscoveryProducts.h"
#include "model/Model.h"
#include "properties/SettingText.h"
#include "services/Localise.h"
#include "services/URLResolver.h"
#include "services/logger/Logger.h"
#include "snmp/SnmpDefs.h"
#include "ui/components/Toolkit.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Qvist {

namespace {

const char kDefaultsDocument[] = "chrome://devicesettings/content/localdiscoverysettings.xml";
const char kDefaultsGroup[] = "DISCOVERYSETTINGS";
const std::array<const char*, 5> kSwitches{"IpxSpxSearch", "TcpIpSearch", "LocalSubnetSearch", "IpV4Search",
                                           "IpV6Search"};

// The family flags a brand presets; other brands take the document's.
const std::array<const char*, 2> kBrandFlags{"Mervale3", "Hollet2"};
const std::array<const char*, 15> kPelOnlyFlags{
    "ExTolvSearch", "ExIstrelSearch", "Mervale", "Mervale2", "Dunmere",   "Ferrow",  "ExVQ2", "Corlis1",
    "Corlis2",      "ExKelvarn2",     "Brevan1", "Brevan2",  "ExIstrel2", "Hollet1", "Galwyn"};

int authProtocolCode(const std::string& name) {
    if (name == "MD5")
        return SNMP_AUTHPROTOCOL_HMACMD5;
    if (name == "SHA")
        return SNMP_AUTHPROTOCOL_HMACSHA;
    return SNMP_AUTHPROTOCOL_NONE;
}

int privacyProtocolCode(const std::string& name) {
    if (name == "CBC-DES")
        return SNMP_PRIVPROTOCOL_DES;
    if (name == "CFB-AES-128")
        return SNMP_PRIVPROTOCOL_AES128;
    return SNMP_PRIVPROTOCOL_NONE;
}

} // namespace

DevLocalDiscovery::DevLocalDiscovery(UIHost* host, SmartPtr<XUL::GUI> tabGui, PropertyManager* pluginSettings)
    : m_host(host), m_tabGui(std::move(tabGui)), m_pluginSettings(pluginSettings),
      m_listData(new XUL::DefaultListViewData()) {}

DevLocalDiscovery::~DevLocalDiscovery() = default;

std::wstring DevLocalDiscovery::modelText(const char* feature) {
    return settingTextW(m_host->model()->getValue(feature));
}

void DevLocalDiscovery::loadDefaultSettings() {
    PropertyManager defaults;
    try {
        SmartPtr<BackingStore> store = m_host->getToolkit()->getURLResolver().resolve(kDefaultsDocument);
        if (!store || !defaults.load(store))
            return;
    } catch (const Exception& e) {
        m_host->log().print(Services::Logger::kWarning,
                            "Local discovery: no default settings: " + e.repr() + "\n");
        return;
    }
    const Property& group = std::as_const(defaults)[kDefaultsGroup];
    for (const char* name : kSwitches)
        m_discoverySettings[name] = settingText(group[name]);
    m_discoverySettings["Valid"] = "true";

    const std::wstring brand = modelText("Product");
    const bool pel = brand == L"PEL";
    const bool zenlore = brand == L"Zenlore";
    for (const auto& family : kDiscoveryFamilies) {
        const std::string flag = family.searchFlag;
        std::string value = settingText(group[flag]);
        if (pel || zenlore) {
            const bool brandFlag =
                std::find(kBrandFlags.begin(), kBrandFlags.end(), flag) != kBrandFlags.end();
            const bool pelFlag =
                std::find(kPelOnlyFlags.begin(), kPelOnlyFlags.end(), flag) != kPelOnlyFlags.end();
            value = brandFlag || (pel && pelFlag) ? "true" : "false";
        }
        m_discoverySettings[flag] = value;
    }
}

void DevLocalDiscovery::loadSearchSettings() {
    if (ended() || !settingIs(std::as_const(m_discoverySettings)["Valid"], "true"))
        return;
    const PropertyManager& settings = m_discoverySettings;
    const auto flag = [&](const char* name) { return settingIs(settings[name], "true") ? "true" : "false"; };
    m_search.ipxSearch = flag("IpxSpxSearch");
    m_search.tcpIpSearch = flag("TcpIpSearch");
    m_search.localSubnet = flag("LocalSubnetSearch");
    m_search.ipv4Search = flag("IpV4Search");
    m_search.ipv6Search = flag("IpV6Search");
    const auto bound = [&](const char* name, std::string& copy) {
        if (settings.exists(name))
            copy = rangeSettingText(settings, name);
    };
    bound("IpV4From", m_search.ipv4From);
    bound("IpV6From", m_search.ipv6From);
    bound("IpV4To", m_search.ipv4To);
    bound("IpV6To", m_search.ipv6To);
}

int DevLocalDiscovery::snmpVersion() {
    return modelText("SNMPVersion") == L"rbV3" ? 3 : 1;
}

std::string DevLocalDiscovery::communityName() {
    std::wstring community = modelText("SNMPCommunityName");
    if (community == L"$IDS_SETTING_PRIVATE;")
        community = m_host->getToolkit()->getLocalise().localiseString(community);
    return narrow(community);
}

void DevLocalDiscovery::applyV3Settings(SmartPtr<MFPStatus> status) {
    if (!status || modelText("SNMPVersion") != L"rbV3")
        return;
    const std::string user = narrow(modelText("SNMPUserName"));
    const std::string authPassword = narrow(modelText("SNMPAuthPassword"));
    const std::string privPassword = narrow(modelText("SNMPPrivPassword"));
    const int level = authPassword.empty()   ? SNMP_SECURITY_LEVEL_NOAUTH_NOPRIV
                      : privPassword.empty() ? SNMP_SECURITY_LEVEL_AUTH_NOPRIV
                                             : SNMP_SECURITY_LEVEL_AUTH_PRIV;
    status->setV3Parameters(user, privPassword, authPassword, "MFP", SNMP_SECURITY_MODEL_USM, level,
                            authProtocolCode(narrow(modelText("AuthProtocol"))),
                            privacyProtocolCode(narrow(modelText("PrivacyProtocol"))));
    status->setResponsive(true);
    status->isResponsive(true);
}

void DevLocalDiscovery::applySnmpSettings(SmartPtr<MFPStatus> status) {
    if (!status)
        return;
    const PropertyManager& values = m_host->model()->toPropManager();
    const bool v3 = settingTextW(values["SNMPVersion"]) == L"rbV3";
    status->setProtocolVersion(v3 ? 3 : 1);
    status->setCommunity(settingText(values["SNMPCommunityName"]));
    if (v3)
        applyV3Settings(status);
}

// Without the map the device object uses the names as they stand (and finds no product); the
// search goes on rather than ending on the worker thread.
SmartPtr<BackingStore> DevLocalDiscovery::objectNameMap() {
    try {
        return m_host->getToolkit()->getURLResolver().resolve("chrome://base/content/cvx_oids.ifo");
    } catch (const Exception& e) {
        m_host->log().print(Services::Logger::kWarning,
                            "Local discovery: no object-name map: " + e.repr() + "\n");
        return {};
    }
}

} // namespace Qvist
