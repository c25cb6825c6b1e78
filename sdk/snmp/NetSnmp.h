// The layer's one door to net-snmp (private to sdk/snmp): the process lock every call into the
// library holds (Debian's build is not reentrant), its one-time set-up, and the table from the
// library's errors and Report PDUs to the layer's status codes. The calls into the library are
// made by a library of their own, loaded at the first use (snmp/NetSnmpCalls.h).
#pragma once
#include "snmp/OctetStr.h"
#include "snmp/Pdu.h"
#include "snmp/SnmpDefs.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace SnmpLayer {

// Held around every call into net-snmp, never while waiting for an answer.
std::mutex& lock();
// Sets the library up the first time (no configuration files, no MIBs, its persistent folder
// under the platform root, no debugging or packet dumps, its log lines to the framework logger
// at Error). The caller holds lock().
void initialise();

// A net-snmp error number as a status: time-outs -5, transport failures -22, an unknown user
// 1404, failed authentication 16, anything else -1.
int statusOfError(int netsnmpError);
// The status of a Report PDU by its first binding: an unknown user 1404; any other report
// SNMP_CLASS_SUCCESS, left to the caller to see by the PDU type.
int statusOfReport(const Pdu& report);

// A message received from an agent, parsed and converted as the receive path does it (for the
// fuzz target): SNMP_CLASS_SUCCESS with `out` filled, else the parse failure's status.
int decodeAnswer(const uint8_t* data, size_t size, Pdu& out);

// What a received message holds: its version, the community of an SNMPv1/v2c message, the
// security engine ID, user and model of an SNMPv3 one, and its PDU with the request id (and
// the SNMPv3 message id).
struct Message {
    snmp_version version = version1;
    OctetStr community;
    OctetStr engineId;
    std::string securityName;
    int securityModel = 0;
    Pdu pdu;
};
// Parses a received message (SNMPv3 through the process's users): SNMP_CLASS_SUCCESS with
// `out` filled, else the parse failure's status (statusOfError). Takes the lock.
int decodeMessage(const uint8_t* data, size_t size, Message& out);
// Encodes a GET request of the PDU's identifiers (values null) with its request id, as an
// SNMPv1 or v2c message with `community`: SNMP_CLASS_SUCCESS with `out`, else
// SNMP_CLASS_ERROR. Takes the lock.
int encodeGet(const Pdu& pdu, const OctetStr& community, snmp_version version, std::vector<uint8_t>& out);

// The engine IDs SNMPv3 answers over IPX brought, by the agent's address text; empty when none
// came. Take the lock themselves.
void rememberEngineId(const std::string& address, const OctetStr& engineId);
OctetStr knownEngineId(const std::string& address);

} // namespace SnmpLayer
