// The layer's one door to net-snmp (private to sdk/snmp): the process lock every call into the
// library holds (Debian's build is not reentrant), its one-time set-up, and the table from the
// library's errors and Report PDUs to the layer's status codes. The library's own types are
// only named here, never used outside the layer's .cpp files.
#pragma once
#include "snmp/Pdu.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

struct snmp_pdu;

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

// An answer as the layer's PDU: type, error status and index, and every binding with its
// value. Bounded by what net-snmp parsed.
void fromNetSnmp(const snmp_pdu& answer, Pdu& out);
// A message received from an agent, parsed and converted as the receive path does it (for the
// fuzz target): SNMP_CLASS_SUCCESS with `out` filled, else the parse failure's status.
int decodeAnswer(const uint8_t* data, size_t size, Pdu& out);

} // namespace SnmpLayer
