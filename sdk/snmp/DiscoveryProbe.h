// What a broadcast discovery sends and counts as an answer (private to sdk/snmp): the fixed
// SNMPv3 engine-discovery probe, or an SNMPv1/v2c GET of the first printer's name; a received
// datagram decoded and matched to that request; and the wait for a readable socket.
#pragma once
#include "snmp/OctetStr.h"
#include "snmp/Pdu.h"
#include "snmp/SnmpDefs.h"
#include "snmp/SnmpMessage.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace SnmpLayer {

class DiscoveryProbe {
public:
    // The request for `version`: the fixed probe under SNMPv3, else a GET with `requestId` and
    // `community` (the default read community when null). `status` the encoding's.
    DiscoveryProbe(snmp_version version, const OctetStr* community, int32_t requestId, int& status);

    const SnmpMessage& request() const { return request_; }
    // Whether the datagram decodes to a Response or Report to this request (an agent's error
    // status still answers it). An SNMPv3 answer's engine ID lands in `engineId`.
    bool answeredBy(const uint8_t* datagram, size_t size, OctetStr& engineId) const;
    // The same for an answer already decoded.
    bool answeredBy(const Pdu& answer) const;

private:
    snmp_version version_;
    int32_t requestId_;
    SnmpMessage request_;
};

// Waits until the socket is readable or the deadline passes (false then, or on an error).
bool waitReadable(uintptr_t socket, std::chrono::steady_clock::time_point deadline);
// The deadline `timeoutSeconds` (scaled by the platform's time-out scale) from now.
std::chrono::steady_clock::time_point discoveryDeadline(int timeoutSeconds);
// The number of answers a test awaits of the broadcast about to go out (SnmpLayer::
// setAnswersAwaited, setAnswersAwaitedInTurn); 0 when none is awaited.
size_t takeAnswersAwaited();
// Whether a broadcast holding `answers` answers has the `awaited` answers a test awaits; never
// when none is awaited.
bool allAnswered(size_t answers, size_t awaited);

} // namespace SnmpLayer
