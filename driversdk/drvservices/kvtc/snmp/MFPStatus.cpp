#include "kvtc/snmp/MFPStatus.h"

#include "core/TextConv.h"
#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/PortAddress.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "services/logger/Trace.h"
#include "snmp/GenAddress.h"
#include "snmp/Pdu.h"
#include "snmp/Snmp.h"
#include "snmp/SnmpTarget.h"
#include "snmp/V3MP.h"

#include <algorithm>
#include <charconv>

namespace Qvist {
namespace {

// The object every probe reads.
const char kProbeObject[] = "OID_VornGeneralDpModel";
// Engine-ID discovery: one call and up to five repeats.
constexpr int kDiscoveryAttempts = 6;
// The most rows one GETBULK asks for.
constexpr unsigned kMaxRepetitions = 50;

std::mutex& v3Lock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

bool isExceptionSyntax(uint8_t syntax) {
    return syntax == sNMP_SYNTAX_NOSUCHOBJECT || syntax == sNMP_SYNTAX_NOSUCHINSTANCE ||
           syntax == sNMP_SYNTAX_ENDOFMIBVIEW;
}

// Whether a binding's value reads as bytes (an OCTET STRING or BITS).
bool holdsBytes(const Vb& vb) {
    return vb.get_syntax() == sNMP_SYNTAX_OCTETS || vb.get_syntax() == sNMP_SYNTAX_BITS;
}

// "TAB_OTHERS" "SNMPVersion" as a decimal number from 1 to 3; any other text selects SNMPv2c.
int32_t configuredVersion(const PropertyManager& config) {
    const std::string text = settingText(config["TAB_OTHERS"]["SNMPVersion"]);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 || value > 3)
        return 2;
    return value;
}

snmp_version versionOf(int32_t protocolVersion) {
    return protocolVersion == 1 ? version1 : protocolVersion == 3 ? version3 : version2c;
}

} // namespace

v3MP* MFPStatus::m_v3MP = nullptr;
unsigned int MFPStatus::m_sV3MPRefCount = 0;

MFPStatus::MFPStatus(PropertyManager& config, SmartPtr<BackingStore> oidMapText) : m_config(config) {
    std::fill(std::begin(m_familyFlags), std::end(m_familyFlags), -1);
    loadConfig(config, std::move(oidMapText));
}

MFPStatus::MFPStatus(const std::string& address, const std::string&, PropertyManager& config,
                     SmartPtr<BackingStore> oidMapText)
    : m_config(config), m_retry(2) {
    std::fill(std::begin(m_familyFlags), std::end(m_familyFlags), -1);
    Snmp::socket_startup();
    setAddress(address);
    loadConfig(config, std::move(oidMapText));
    acquireV3MP();
    m_initialised = true;
}

MFPStatus::~MFPStatus() {
    m_target.reset();
    m_session.reset();
    if (m_initialised) {
        Snmp::socket_cleanup(false);
        releaseV3MP();
    }
}

void MFPStatus::acquireV3MP() {
    std::lock_guard<std::mutex> hold(v3Lock());
    ++m_sV3MPRefCount;
    if (!m_v3MP) {
        int status = 0;
        m_v3MP = new v3MP(OctetStr(), 0, status);
    }
}

void MFPStatus::releaseV3MP() {
    std::lock_guard<std::mutex> hold(v3Lock());
    if (m_sV3MPRefCount > 0 && --m_sV3MPRefCount == 0) {
        delete m_v3MP;
        m_v3MP = nullptr;
    }
}

void MFPStatus::init() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (m_initialised)
        return;
    Snmp::socket_startup();
    discoverAddress();
    if (!m_snmp)
        m_rediscoverAddress = true;
    m_community = narrow(getCommunityName(m_config));
    if (m_community.empty())
        m_community = narrow(defaultWriteCommunity());
    const PropertyManager& config = m_config;
    m_protocolVersion = configuredVersion(config);
    acquireV3MP();
    m_initialised = true;
    if (settingText(config["orvelle.snmp.enabled"]) == "false")
        m_responsive = false;
    devicePorts().openSession(*this);
}

void MFPStatus::discoverAddress() {
    m_rediscoverAddress = false;
    const PropertyManager& config = m_config;
    bool ipv6 = false;
    bool ipx = false;
    std::wstring address;
    if (findDeviceAddress(settingTextW(config["orvelle.printer.name"]), address, ipv6, ipx, m_snmp, this) ==
        kAddressFound) {
        setAddress(narrow(address));
        return;
    }
    const std::string local =
        config.exists("LocalDiscoveryIP") ? settingText(config["LocalDiscoveryIP"]) : "";
    if (local.empty()) {
        setResponsive(false);
        return;
    }
    if (local != m_address) {
        m_address = local;
        m_rebuildTarget = true;
        setResponsive(true);
    }
    setPortType("TCPIP");
    setResponsive(true);
}

std::string MFPStatus::getAddress() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return m_address;
}

std::string MFPStatus::getCommunity() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return m_community;
}

std::string MFPStatus::getPortType() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return m_portType;
}

void MFPStatus::setAddress(const std::string& address) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (address == m_address)
        return;
    m_address = address;
    m_rebuildTarget = true;
    setResponsive(true);
}

void MFPStatus::setCommunity(const std::string& community) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (m_protocolVersion > 2)
        return;
    m_community = community;
    m_rebuildTarget = true;
}

void MFPStatus::setPortType(std::string type) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    m_portType = std::move(type);
}

int MFPStatus::getProtocolVersion() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return m_protocolVersion;
}

void MFPStatus::setProtocolVersion(int v) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    m_protocolVersion = v <= 2 ? 2 : 3;
    m_rebuildTarget = true;
}

int MFPStatus::getTimeoutSeconds() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return m_timeout / 100;
}

void MFPStatus::setTimeoutSeconds(int seconds) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    m_timeout = seconds * 100;
    m_rebuildTarget = true;
}

int MFPStatus::getRetry() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return m_retry;
}

void MFPStatus::setRetry(int retry) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    m_retry = retry;
    m_rebuildTarget = true;
}

bool MFPStatus::isSNMP() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return m_snmp;
}

void MFPStatus::setSNMP(bool on) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    m_snmp = on;
}

bool MFPStatus::isIPV6() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return m_ipv6;
}

bool MFPStatus::getStateBeforeForceDisable() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return m_stateBeforeForceDisable;
}

void MFPStatus::setStateBeforeForceDisable(bool state) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    m_stateBeforeForceDisable = state;
}

void MFPStatus::setV3Parameters(const std::string& userName, const std::string& privPassword,
                                const std::string& authPassword, const std::string& contextName,
                                int securityModel, int securityLevel, int authProtocol, int privProtocol) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    m_v3UserName = userName;
    m_v3PrivPassword = privPassword;
    m_v3AuthPassword = authPassword;
    m_v3ContextName = contextName;
    m_v3SecurityModel = securityModel;
    m_v3SecurityLevel = securityLevel;
    m_v3AuthProtocol = authProtocol;
    m_v3PrivProtocol = privProtocol;
    m_rebuildTarget = true;
}

const std::string& MFPStatus::lookupOid(const std::string& name) const {
    auto it = m_oidMap.find(name);
    return it == m_oidMap.end() ? name : it->second;
}

int MFPStatus::initPduParameters(Pdu& pdu) const {
    if (m_protocolVersion < 3)
        return 0;
    pdu.set_context_name(OctetStr(m_v3ContextName));
    pdu.set_security_level(m_v3SecurityLevel);
    pdu.set_context_engine_id(m_contextEngineId);
    std::lock_guard<std::mutex> hold(v3Lock());
    if (m_v3MP && m_v3MP->get_usm())
        m_v3MP->get_usm()->add_usm_user(m_v3UserName, m_v3AuthProtocol, m_v3PrivProtocol, m_v3AuthPassword,
                                        m_v3PrivPassword);
    return 0;
}

void MFPStatus::prepareTarget() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (!m_rebuildTarget)
        return;
    const bool wasIPv6 = m_ipv6;
    m_ipv6 = false;
    m_target.reset();
    if (!m_snmp)
        return;
    if (m_rediscoverAddress)
        discoverAddress();
    m_rebuildTarget = false;
    if (m_address.empty())
        return;
    const GenAddress address(m_address);
    if (!address.valid())
        return;
    const bool ip = address.get_type() == GenAddress::type_ip || address.get_type() == GenAddress::type_udp;
    if (ip)
        m_ipv6 = address.udp().isIPv6();

    std::unique_ptr<SnmpTarget> target;
    if (m_protocolVersion >= 3)
        target = std::make_unique<UTarget>(address, m_v3UserName, m_v3SecurityModel);
    else if (ip)
        target = std::make_unique<CTarget>(address, m_community, m_community);
    else
        target = std::make_unique<CTarget>(GenAddress(m_address + "/36879"), m_community, m_community);
    target->set_timeout(static_cast<unsigned long>(std::max(m_timeout, 0)));
    target->set_retry(m_retry);
    target->set_version(versionOf(m_protocolVersion));

    if (!m_session || wasIPv6 != m_ipv6) {
        m_session.reset();
        int status = 0;
        if (ip)
            m_session = std::make_unique<Snmp>(status, 0, m_ipv6);
        else
            m_session = std::make_unique<Snmp>(status, IpxSockAddress(m_address + "/36879"));
    }
    if (m_protocolVersion == 3)
        discoverEngineId(*target);
    m_target = std::move(target);
}

// The agent's engine ID, asked of its own port, for the target and the USM.
void MFPStatus::discoverEngineId(const SnmpTarget& target) {
    const GenAddress& address = target.get_address();
    if (address.get_type() != GenAddress::type_ip && address.get_type() != GenAddress::type_udp)
        return;
    int status = 0;
    auto discovery = std::make_unique<Snmp>(status, 0, m_ipv6);
    Snmp::socket_startup();
    OctetStr engineId;
    status = SNMP_CLASS_ERROR;
    for (int attempt = 0; attempt < kDiscoveryAttempts && status != SNMP_CLASS_SUCCESS; ++attempt)
        status = discovery->engine_id_discovery(engineId, m_timeout / 100, address.udp());
    discovery.reset();
    Snmp::socket_cleanup(false);
    std::lock_guard<std::mutex> hold(v3Lock());
    if (status != SNMP_CLASS_SUCCESS || !m_v3MP)
        return;
    m_contextEngineId = engineId;
    static_cast<UTarget&>(const_cast<SnmpTarget&>(target)).set_engine_id(engineId);
    if (USM* usm = m_v3MP->get_usm())
        usm->remove_engine_id(engineId);
}

bool MFPStatus::isResponsive(bool probe) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if ((!m_target || !m_session) && m_rebuildTarget)
        prepareTarget();
    if (m_session && m_target && probe && m_snmp) {
        if (m_responsive) {
            std::wstring ignored;
            getString(kProbeObject, ignored);
        } else {
            reconnectMFP();
        }
    }
    return m_responsive && m_session && m_target && m_snmp;
}

void MFPStatus::setResponsive(bool responsive) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    m_responsive = responsive;
    m_product.clear();
    std::fill(std::begin(m_familyFlags), std::end(m_familyFlags), -1);
    m_stowageEnabled = -1;
}

void MFPStatus::markByStatus(int status, bool report) {
    const bool v3 = m_target && m_target->get_version() == version3;
    if (status == SNMP_CLASS_TIMEOUT || status == SNMP_CLASS_TL_FAILED)
        setResponsive(false);
    else if (v3 && (report || status == SNMP_ERROR_AUTH_ERR || status == SNMPv3_USM_UNKNOWN_SECURITY_NAME ||
                    status == SNMP_CLASS_ERROR))
        setResponsive(false);
}

bool MFPStatus::reconnectMFP() {
    const std::string oid = lookupOid(kProbeObject);
    prepareTarget();
    if (!m_session || !m_target)
        return false;
    Pdu pdu{Vb(Oid(oid))};
    initPduParameters(pdu);
    int status = m_session->get(pdu, *m_target);
    const bool report = status == SNMP_CLASS_SUCCESS && pdu.get_type() == sNMP_PDU_REPORT;
    if (status == SNMP_CLASS_SUCCESS) {
        setResponsive(true);
        if (report && m_target->get_version() == version3)
            status = SNMP_CLASS_ERROR;
    }
    markByStatus(status, report);
    return status == SNMP_CLASS_SUCCESS;
}

int MFPStatus::snmpGet(const std::string& oid, Vb& out) {
    if (!isResponsive(false) || !m_session || !m_target)
        return SNMP_CLASS_ERROR;
    const Oid asked(oid);
    Pdu pdu{Vb(asked)};
    initPduParameters(pdu);
    int status = m_session->get(pdu, *m_target);
    const bool report = status == SNMP_CLASS_SUCCESS && pdu.get_type() == sNMP_PDU_REPORT;
    if (report && m_target->get_version() == version3)
        status = SNMP_CLASS_ERROR;
    markByStatus(status, report);
    out = Vb();
    if (status != SNMP_CLASS_SUCCESS)
        return status;
    // The device answered, but only a binding of the object asked with a value is a value: an
    // exception (no such object or instance, end of the view) fails the read as noSuchName does
    // under SNMPv1, and so does an answer without that binding.
    if (pdu.get_vb_count() < 1 || !pdu.get_vb(0).valid() || !(pdu.get_vb(0).get_oid() == asked))
        return SNMP_CLASS_ERROR;
    if (isExceptionSyntax(pdu.get_vb(0).get_syntax()))
        return SNMP_ERROR_NO_SUCH_NAME;
    out = pdu.get_vb(0);
    return status;
}

int MFPStatus::snmpSet(const Vb& vb) {
    if ((!m_target || !m_session) && m_rebuildTarget)
        prepareTarget();
    Pdu pdu(vb);
    if (!m_responsive || !m_session || !m_target || !m_snmp || !pdu.valid())
        return SNMP_CLASS_ERROR;
    initPduParameters(pdu);
    int status = m_session->set(pdu, *m_target);
    // A refused SET is a failure, never a success.
    if (status == SNMP_CLASS_SUCCESS && pdu.get_type() == sNMP_PDU_REPORT)
        status = SNMP_CLASS_ERROR;
    if (status == SNMP_CLASS_TIMEOUT || status == SNMP_CLASS_TL_FAILED)
        setResponsive(false);
    return status;
}

int MFPStatus::snmpWalk(const std::string& baseOid, unsigned int maxCount, std::vector<Vb>& out) {
    if ((!m_target || !m_session) && m_rebuildTarget)
        prepareTarget();
    if (!m_responsive || !m_session || !m_target || !m_snmp)
        return SNMP_CLASS_ERROR;
    const Oid base(baseOid);
    const size_t wanted = std::max(maxCount, 1u);
    Oid asked = base;
    int status = SNMP_CLASS_SUCCESS;
    while (true) {
        Pdu pdu{Vb(asked)};
        initPduParameters(pdu);
        const unsigned left = static_cast<unsigned>(wanted - out.size());
        status =
            m_target->get_version() == version1
                ? m_session->get_next(pdu, *m_target)
                : m_session->get_bulk(pdu, *m_target, 0, static_cast<int>(std::min(left, kMaxRepetitions)));
        if (status != SNMP_CLASS_SUCCESS) {
            if (status == SNMP_CLASS_TIMEOUT || status == SNMP_CLASS_TL_FAILED)
                setResponsive(false);
            break;
        }
        if (pdu.get_type() == sNMP_PDU_REPORT) {
            // An SNMPv3 agent that refuses the walk answers with a report, not with data.
            markByStatus(SNMP_CLASS_SUCCESS, true);
            status = SNMP_CLASS_ERROR;
            break;
        }
        std::vector<Vb> answered = pdu.take_vbs();
        bool stop = answered.empty();
        for (Vb& vb : answered) {
            // Leaving the subtree, an exception value, or an identifier not past the one asked
            // (an agent that repeats itself) ends the walk.
            if (!vb.valid() || !vb.get_oid().startsWith(base) || isExceptionSyntax(vb.get_syntax()) ||
                !(vb.get_oid() > asked)) {
                stop = true;
                break;
            }
            asked = vb.get_oid();
            out.push_back(std::move(vb));
            if (out.size() >= wanted) {
                stop = true;
                break;
            }
        }
        if (stop)
            break;
    }
    return status;
}

std::vector<unsigned char> MFPStatus::vbToBytes(const Vb& vb) {
    if (!holdsBytes(vb))
        return {};
    return vb.bytes();
}

std::wstring MFPStatus::vbToString(const Vb& vb) {
    if (!holdsBytes(vb))
        return {};
    const std::vector<unsigned char>& bytes = vb.bytes();
    const auto end = std::find(bytes.begin(), bytes.end(), '\0');
    return widen(std::string(bytes.begin(), end));
}

std::wstring MFPStatus::vbToWString(const Vb& vb) {
    std::vector<unsigned char> bytes = vbToBytes(vb);
    if (bytes.size() % 2)
        bytes.push_back(0);
    std::wstring text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 0; i < bytes.size(); i += 2)
        text += static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
    return text;
}

int MFPStatus::getInteger(const std::string& name, int& out) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    out = 0;
    prepareTarget();
    Vb vb;
    int status = snmpGet(lookupOid(name), vb);
    if (status == SNMP_CLASS_SUCCESS) {
        status = vb.get_value(out);
        if (status != SNMP_CLASS_SUCCESS)
            out = 0;
    }
    return status;
}

int MFPStatus::getBytes(const std::string& name, std::vector<unsigned char>& out) {
    return readInto(name, out, vbToBytes);
}

int MFPStatus::getString(const std::string& name, std::wstring& out) {
    return readInto(name, out, vbToString);
}

int MFPStatus::getWString(const std::string& name, std::wstring& out) {
    return readInto(name, out, vbToWString);
}

int MFPStatus::getObjectId(const std::string& name, std::string& out) {
    return readInto(name, out, [](const Vb& vb) {
        return vb.get_syntax() == sNMP_SYNTAX_OID ? vb.object().get_printable() : narrow(vbToString(vb));
    });
}

template <class T, class Convert> int MFPStatus::readInto(const std::string& name, T& out, Convert convert) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    out.clear();
    prepareTarget();
    Vb vb;
    const int status = snmpGet(lookupOid(name), vb);
    if (status == SNMP_CLASS_SUCCESS)
        out = convert(vb);
    return status;
}

template <class T, class Convert>
int MFPStatus::walkInto(const std::string& name, std::vector<T>& out, unsigned int maxCount,
                        Convert convert) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    out.clear();
    prepareTarget();
    std::vector<Vb> vbs;
    const int status = snmpWalk(lookupOid(name), maxCount, vbs);
    out.reserve(vbs.size());
    for (const Vb& vb : vbs)
        if (!convert(vb, out))
            return SNMP_CLASS_ERROR;
    return status;
}

int MFPStatus::getIntegers(const std::string& name, std::vector<int>& out, unsigned int maxCount) {
    return walkInto(name, out, maxCount, [](const Vb& vb, std::vector<int>& values) {
        int value = 0;
        if (vb.get_value(value) != SNMP_CLASS_SUCCESS)
            return false;
        values.push_back(value);
        return true;
    });
}

int MFPStatus::getStrings(const std::string& name, std::vector<std::wstring>& out, unsigned int maxCount) {
    return walkInto(name, out, maxCount, [](const Vb& vb, std::vector<std::wstring>& values) {
        values.push_back(vbToString(vb));
        return true;
    });
}

int MFPStatus::getWStrings(const std::string& name, std::vector<std::wstring>& out, unsigned int maxCount) {
    return walkInto(name, out, maxCount, [](const Vb& vb, std::vector<std::wstring>& values) {
        values.push_back(vbToWString(vb));
        return true;
    });
}

int MFPStatus::getByteses(const std::string& name, std::vector<std::vector<unsigned char>>& out,
                          unsigned int maxCount) {
    return walkInto(name, out, maxCount, [](const Vb& vb, std::vector<std::vector<unsigned char>>& values) {
        values.push_back(vbToBytes(vb));
        return true;
    });
}

int MFPStatus::setInteger(const std::string& name, int value) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    prepareTarget();
    Vb vb{Oid(lookupOid(name))};
    vb.set_value(static_cast<int32_t>(value));
    return snmpSet(vb);
}

int MFPStatus::setBytes(const std::string& name, const std::vector<unsigned char>& value) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    prepareTarget();
    Vb vb{Oid(lookupOid(name))};
    vb.set_value(OctetStr(value));
    return snmpSet(vb);
}

int MFPStatus::setString(const std::string& name, const std::string& value) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    Vb vb{Oid(lookupOid(name))};
    vb.set_value(OctetStr(value.substr(0, value.find('\0'))));
    return snmpSet(vb);
}

int MFPStatus::setWString(const std::string& name, const std::wstring& value) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    std::vector<uint8_t> bytes;
    bytes.reserve(value.size() * 2);
    for (wchar_t unit : value) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>((unit >> 8) & 0xFF));
    }
    Vb vb{Oid(lookupOid(name))};
    vb.set_value(OctetStr(std::move(bytes)));
    return snmpSet(vb);
}

void MFPStatus::loadConfig(PropertyManager&, SmartPtr<BackingStore> oidMapText) {
    Services::PerformanceScope trace(Services::Logger::getInstance(), "Qvist::MFPStatus::loadConfig");
    m_oidMap.clear();
    if (!oidMapText)
        return;
    oidMapText->seekStart(0);
    const size_t size = oidMapText->size();
    oidMapText->seekStart(0);
    std::string text(size, '\0');
    text.resize(oidMapText->read(text.data(), size));
    text.resize(std::min(text.size(), text.find('\0')));
    const std::string blanks = whitespaceChars<char>();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t comma = line.find(',');
        const std::string name = comma == std::string::npos ? line : line.substr(0, comma);
        std::string oid = comma == std::string::npos ? line : line.substr(comma + 1);
        oid.erase(oid.find_last_not_of(blanks) + 1);
        m_oidMap[name] = oid;
        start = end + 1;
    }
}

} // namespace Qvist
