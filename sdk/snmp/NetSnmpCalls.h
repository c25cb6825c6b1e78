// The SNMP layer's calls into net-snmp (private to sdk/snmp), made by a library of their own
// beside pipekit's (sdk/snmp/netsnmp) that the layer loads at its first use: a process that talks
// to no agent loads neither net-snmp nor the OpenSSL libraries net-snmp brings. Unless a call
// says otherwise, its caller holds SnmpLayer::lock().
#pragma once
#include "snmp/IpxSockAddress.h"
#include "snmp/NetSnmp.h"
#include "snmp/OctetStr.h"
#include "snmp/Pdu.h"
#include "snmp/SnmpDefs.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace SnmpLayer {

// What a net-snmp session is opened with.
struct SessionSettings {
    std::string peer; // net-snmp's name of a UDP peer ("udp:" or "udp6:" and the address)
    bool ipx = false; // else to `ipxPeer` through the IPX socket `ipxSocket`
    uintptr_t ipxSocket = 0;
    IpxSockAddress ipxPeer;
    long version = 0; // SNMP_VERSION_1, SNMP_VERSION_2c or SNMP_VERSION_3
    long timeoutMicroseconds = 0;
    int retries = 0;
    // SNMPv3: the user, and the engine its requests go with (empty for engine-ID discovery).
    std::string securityName;
    OctetStr engineId;
};

// One request on a session: the command and the bindings of `pdu` (with their values for a
// SET), a GETBULK's repetitions, and the community of an SNMPv1/v2c request or, for a `user`
// request, the SNMPv3 PDU's security level and context. Without a `pdu`, the engine-ID probe.
struct Request {
    int command = 0;
    const Pdu* pdu = nullptr;
    int nonRepeaters = 0;
    int maxRepetitions = 0;
    const std::string* community = nullptr;
    bool user = false;
};

// What an answer brought: its PDU and the security engine ID it came with.
struct Answer {
    Pdu pdu;
    OctetStr engineId;
};

struct NetSnmpCalls {
    // SnmpLayer::initialise, decodeMessage (the caller holds the lock) and encodeGet (ditto).
    void (*initialise)();
    int (*decodeMessage)(const uint8_t* data, size_t size, Message& out);
    int (*encodeGet)(const Pdu& pdu, const OctetStr& community, snmp_version version,
                     std::vector<uint8_t>& out);
    // A session with these settings (net-snmp set up first), or null with net-snmp's error in
    // `error`.
    void* (*openSession)(const SessionSettings& settings, int& error);
    void (*closeSession)(void* session);
    // Sends the request and waits for its answer (or its time-out and retries) without holding
    // up other sessions: the caller does not hold the lock, taken only around net-snmp's calls.
    // SNMP_CLASS_SUCCESS with `answer` filled, else the failure's status.
    int (*exchange)(void* session, const Request& request, Answer& answer);
    // The key localised for an engine from a pass phrase (RFC 3414, A.2) with the
    // authentication hash (SNMP_AUTHPROTOCOL_*); empty without a pass phrase, hash or engine.
    std::string (*localiseKey)(int authProtocol, const std::string& passPhrase, const OctetStr& engineId);
    // net-snmp's own entry for the user at the engine, made to hold exactly these keys with these
    // protocols (SNMP_AUTHPROTOCOL_*, SNMP_PRIVPROTOCOL_*).
    void (*installUser)(const OctetStr& engineId, const std::string& name, int authProtocol, int privProtocol,
                        const std::string& authKey, const std::string& privKey);
    // Removes net-snmp's entry for the user at the engine, if it has one.
    void (*removeUser)(const OctetStr& engineId, const std::string& name);
    // Forgets what net-snmp knows of the engine's time, so time synchronisation starts afresh.
    void (*forgetEngineTime)(const OctetStr& engineId);
};

// The calls, their library loaded at the first use and kept for the process's life (without it
// the process ends with a message naming it: QvPlatform::SystemLibrary).
const NetSnmpCalls& netSnmp();

// The library's entry point, exported under the name below: its table of calls.
using NetSnmpCallsEntry = const NetSnmpCalls* (*)();
inline constexpr const char* kNetSnmpCallsEntry = "qvNetSnmpCalls";

} // namespace SnmpLayer
