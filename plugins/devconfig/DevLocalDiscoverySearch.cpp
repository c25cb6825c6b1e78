// DevLocalDiscovery's search: the IPv4, IPv6 and IPX broadcasts, the range filters, and the
// query of each answering address.
#include "DevLocalDiscovery.h"

#include "DiscoveryAnswers.h"
#include "snmp/DiscoveryTargets.h"
#include "core/TextConv.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "model/Model.h"
#include "snmp/IpAddress.h"
#include "snmp/IpxSockAddress.h"
#include "snmp/Snmp.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace Qvist {

namespace {

const char kPrinterName[] = "1.3.6.1.2.1.43.5.1.1.16.1";
const char kSysLocation[] = "1.3.6.1.2.1.1.6.0";

snmp_version broadcastVersion(int version) {
    return version == 3 ? version3 : version1;
}

std::string printable(const UdpAddress& address) {
    return address.get_printable();
}

std::string printable(const GenAddress& address) {
    return address.ipx().get_printable();
}

bool within(const IpAddress& address, const IpAddress& lower, const IpAddress& upper) {
    if (!address.valid() || !lower.valid() || !upper.valid() || address.get_length() != lower.get_length() ||
        address.get_length() != upper.get_length())
        return false;
    const auto compare = [&](const IpAddress& a, const IpAddress& b) {
        return std::memcmp(a.octets().data(), b.octets().data(), static_cast<size_t>(a.get_length()));
    };
    return compare(lower, address) <= 0 && compare(address, upper) <= 0;
}

// The host text of each answer (`host` cuts it from the printable address), each host once, in
// the order of its first answer: an agent that answers twice is asked once.
template <class Address, class Host>
std::vector<std::string> answered(const SnmpCollection<Address>& collection, Host host) {
    std::vector<std::string> hosts;
    std::set<std::string> seen;
    for (const Address& address : collection) {
        std::string text = host(printable(address));
        if (seen.insert(text).second)
            hosts.push_back(std::move(text));
    }
    return hosts;
}

} // namespace

bool DevLocalDiscovery::discover() {
    std::vector<DiscoveredPrinter> found;
    beginSearch();
    discoverInto(found);
    endSearch();
    clearFound();
    list(found);
    return true;
}

void DevLocalDiscovery::beginSearch() {
    m_endedAtStart = m_accepted || m_cancelled;
    m_searching = true;
}

void DevLocalDiscovery::clearFound() {
    m_printers.clear();
    while (m_listData->size() > 0)
        m_listData->remove(0);
}

void DevLocalDiscovery::discoverInto(std::vector<DiscoveredPrinter>& found) {
    const int version = snmpVersion();
    loadSearchSettings();
    const std::string community = communityName();
    if (m_search.tcpIpSearch == "true") {
        searchIPv4(version, community, found);
        searchIPv6(version, community, found);
    }
    if (m_search.ipxSearch != "false")
        searchIpx(version, community, found);
}

void DevLocalDiscovery::searchIPv4(int version, const std::string& community,
                                   std::vector<DiscoveredPrinter>& found) {
    const bool subnet = m_search.localSubnet != "false";
    if (m_search.ipv4Search != "true" || (!subnet && (m_search.ipv4From.empty() || m_search.ipv4To.empty())))
        return;
    const DiscoveryTargets targets = discoveryTargets();
    UdpAddress target(targets.ipv4);
    target.set_port(UdpAddress::defaultPort());
    int status = SNMP_CLASS_SUCCESS;
    UdpAddressCollection answers;
    {
        Snmp snmp(status);
        const OctetStr text(community);
        snmp.broadcast_discovery(answers, targets.timeoutSeconds, target, broadcastVersion(version), &text);
    }
    const IpAddress lower(m_search.ipv4From);
    const IpAddress upper(m_search.ipv4To);
    for (const std::string& host : answered(answers, withoutPort)) {
        if (!subnet) {
            const IpAddress address(host);
            if (!address.valid() || !isAddressLessOrEqual(address, upper) ||
                !isAddressGreaterOrEqual(address, lower))
                continue;
        }
        queryInto(host, version, found);
    }
}

void DevLocalDiscovery::searchIPv6(int version, const std::string& community,
                                   std::vector<DiscoveredPrinter>& found) {
    const bool subnet = m_search.localSubnet != "false";
    if (m_search.ipv6Search != "true" || (!subnet && (m_search.ipv6From.empty() || m_search.ipv6To.empty())))
        return;
    const DiscoveryTargets targets = discoveryTargets();
    UdpAddress target(targets.ipv6);
    target.set_port(UdpAddress::defaultPort());
    int status = SNMP_CLASS_SUCCESS;
    UdpAddressCollection answers;
    {
        Snmp snmp(status, 0, true);
        const OctetStr text(community);
        snmp.broadcast_discovery(answers, targets.timeoutSeconds, target, broadcastVersion(version), &text);
    }
    // The bounds and the answers compare as 16-byte addresses, whatever their written form.
    const IpAddress lower(m_search.ipv6From);
    const IpAddress upper(m_search.ipv6To);
    for (const std::string& host : answered(answers, ipv6AnswerHost)) {
        if (!subnet && !within(IpAddress(withoutZone(host)), lower, upper))
            continue;
        queryInto(host, version, found);
    }
}

void DevLocalDiscovery::searchIpx(int version, const std::string& community,
                                  std::vector<DiscoveredPrinter>& found) {
    const DiscoveryTargets targets = discoveryTargets();
    const IpxSockAddress target(targets.ipx);
    if (!target.valid())
        return;
    int status = SNMP_CLASS_SUCCESS;
    GenAddressCollection answers;
    {
        Snmp snmp(status, IpxSockAddress());
        const OctetStr text(community);
        snmp.broadcast_discovery_ipx(answers, targets.timeoutSeconds, target, broadcastVersion(version),
                                     &text);
    }
    for (const std::string& host : answered(answers, ipxAnswerHost))
        queryInto(host, version, found);
}

bool DevLocalDiscovery::queryDevice(const std::string& address, int version) {
    std::vector<DiscoveredPrinter> found;
    const bool answeredQuery = queryInto(address, version, found);
    list(found);
    return answeredQuery;
}

bool DevLocalDiscovery::queryInto(const std::string& text, int version,
                                  std::vector<DiscoveredPrinter>& found) {
    const std::string address = withoutPort(text);
    SmartPtr<MFPStatus> status(new MFPStatus(address, "", m_host->getConfig(), objectNameMap()));
    InitialiseMFPStatusSNMPParameters(status, m_host->getConfig(), m_host->model()->toPropManager(), false);
    status->setProtocolVersion(modelText("SNMPVersion") == L"rbV3" ? 3 : 1);
    status->setCommunity(communityName());
    applyV3Settings(status);

    const std::wstring product = status->getProduct();
    if (!status->isResponsive(false))
        return false;
    if (!isFamilySearched(product))
        return true;

    DiscoveredPrinter printer;
    printer.setProduct(product);
    printer.address = widen(address);
    printer.snmpVersion = version == 3 ? L"3" : L"1";
    std::wstring value;
    if (status->getString(kPrinterName, value) == 0)
        printer.name = value;
    const int location = status->getString(kSysLocation, value);
    if (location == 0)
        printer.location = value;
    else if (location == -1)
        return false;
    found.push_back(printer);
    return true;
}

void DevLocalDiscovery::list(const std::vector<DiscoveredPrinter>& found) {
    for (const DiscoveredPrinter& printer : found) {
        m_printers.push_back(printer);
        // The row shows the address without its zone.
        const std::wstring shown = printer.address.substr(0, printer.address.find(L'%'));
        m_listData->push_back(
            XUL::DefaultListViewItem(printer.name, SmartPtr<Image>(),
                                     {printer.name, shown, printer.snmpVersion == L"3" ? L"V3" : L"V1/V2",
                                      printer.location, printer.model}));
    }
}

} // namespace Qvist
