// The network search of the add-printer list: one SNMPv1 broadcast, then each answering device
// asked in turn.
#include "PrinterObjects.h"
#include "PrintersListData.h"

#include "core/TextConv.h"
#include "services/logger/Logger.h"
#include "snmp/Snmp.h"

namespace Qvist {

namespace {

// Starts the socket layer for a search and undoes it on every way out.
class SocketLayer {
public:
    SocketLayer() { Snmp::socket_startup(); }
    ~SocketLayer() { Snmp::socket_cleanup(); }
    // A copy would run the cleanup a second time for one startup, so the guard cannot be copied.
    SocketLayer(const SocketLayer&) = delete;
    SocketLayer& operator=(const SocketLayer&) = delete;
};

void logError(const std::string& text) {
    Services::Logger::getInstance()->print(Services::Logger::kError, "Printer search: " + text + "\n");
}

} // namespace

void PrintersListData::discover(const SearchTargets& targets, const RecognitionInputs& inputs) {
    // Declared before the SNMP client, so it is destroyed after it: the client's sockets are gone
    // before the socket layer is undone.
    SocketLayer sockets;
    const UdpAddress destination(targets.broadcastAddress + ":" + std::to_string(targets.port));
    // The client takes any free local port: the agents' port needs privileges and may be a local
    // agent's own.
    int status = SNMP_CLASS_SUCCESS;
    Snmp broadcaster(status, 0);
    if (status != SNMP_CLASS_SUCCESS) {
        // The search ends here with `rows` still empty. The constructor that called it completes
        // normally, so the caller sees an empty list and not an exception.
        logError("no SNMP client (status " + std::to_string(status) + ")");
        return;
    }
    const OctetStr community(targets.community);
    UdpAddressCollection found;
    broadcaster.broadcast_discovery(found, targets.timeout, destination, version1, &community);
    for (const UdpAddress& address : found) {
        // A fresh row for each device: what a refused device had already filled in is dropped with
        // it.
        PrinterData row;
        if (askDevice(address, targets, inputs, row))
            rows.push_back(std::move(row));
    }
}

bool PrintersListData::askDevice(const UdpAddress& device, const SearchTargets& targets,
                                 const RecognitionInputs& inputs, PrinterData& row) {
    int status = SNMP_CLASS_SUCCESS;
    Snmp snmp(status, 0);
    if (status != SNMP_CLASS_SUCCESS) {
        logError("no SNMP client for a device (status " + std::to_string(status) + ")");
        return false;
    }
    // Asked at the agents' port, whatever port the answer came from.
    UdpAddress agent = device;
    agent.set_port(static_cast<uint16_t>(targets.port));
    CTarget target(GenAddress(agent.get_printable()), targets.community, targets.community);
    // A negative wait would turn into a huge one when converted to unsigned, so it becomes 0.
    target.set_timeout(static_cast<unsigned long>(targets.timeout < 0 ? 0 : targets.timeout));
    target.set_retry(1);
    target.set_version(version1);
    const bool suits =
        recognise(row, inputs, [&](const std::string& oid, bool raw) -> std::optional<std::wstring> {
            std::wstring text;
            // A failed request gives no value, so recognise() leaves that text of the row as it
            // was. A request that succeeds with an empty text still counts as an answer.
            if (getValueText(snmp, target, oid, text, raw) != SNMP_CLASS_SUCCESS)
                return std::nullopt;
            return text;
        });
    if (suits)
        row.address = widen(device.ipWithZone());
    return suits;
}

int PrintersListData::getValueText(Snmp& snmp, const SnmpTarget& target, const std::string& oid,
                                   std::wstring& text, bool raw) {
    const Oid identifier(oid);
    Pdu pdu(Vb{identifier});
    const int status = snmp.get(pdu, target);
    // Cleared before the status is looked at, so a failed request cannot leave the caller's
    // earlier text behind.
    text.clear();
    if (status != SNMP_CLASS_SUCCESS)
        return status;
    if (!raw) {
        // The full length is passed, so a variable counts only when its identifier begins with the
        // whole of `oid`. Without such a variable the text is "Unknown" although the status is
        // success; statusText(), for one, then turns it into "Error".
        text = findValueText(pdu, identifier, identifier.len());
        return status;
    }
    if (pdu.get_vb_count() > 0) {
        const Vb vb = pdu.get_vb(0);
        // A value of another syntax leaves `text` empty with a success status. Octets are cut at
        // the first zero byte: the bytes of "Hall", 0, "x" give "Hall". Without a zero byte, `end`
        // is the end of the octets and all are taken.
        if (vb.get_syntax() == sNMP_SYNTAX_OCTETS || vb.get_syntax() == sNMP_SYNTAX_BITS) {
            const std::vector<uint8_t>& bytes = vb.bytes();
            const auto end = std::find(bytes.begin(), bytes.end(), uint8_t(0));
            text = widen(std::string(bytes.begin(), end));
        }
    }
    return status;
}

std::wstring PrintersListData::findValueText(const Pdu& response, const Oid& oid, size_t length) {
    // An exception while a value is turned into text stays here, so one odd answer does not end
    // the search for the remaining devices.
    try {
        for (const Vb& vb : response.vbs())
            if (vb.get_oid().nCompare(length, oid) == 0)
                return widen(vb.get_printable_value());
        return L"Unknown";
    } catch (...) {
        return L"Unknown + Error";
    }
}

} // namespace Qvist
