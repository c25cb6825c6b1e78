// DNS messages as the mDNS interface sends and reads them: a PTR question for a service type,
// and the answer records of a response. Reading is bounded: every name, compression pointer,
// count and length is checked against the packet.
#pragma once
#include "tessel/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace TesselBus::Dns {

constexpr uint16_t kTypeA = 1;
constexpr uint16_t kTypePTR = 12;
constexpr uint16_t kTypeTXT = 16;
constexpr uint16_t kTypeAAAA = 28;
constexpr uint16_t kTypeSRV = 33;

struct Answer {
    std::string type;  // "PTR", "A", ... or the number of another type
    std::string name;  // the owner name, dotted, without the final dot
    std::string rdata; // names dotted, addresses as text, anything else in hex
};

// A query of one question of type PTR for `name` ("_http._tcp.local"); empty when the name is
// empty or cannot be written (a label over 63 bytes, a name over 255).
std::vector<uint8_t> ptrQuery(const std::string& name);

// The answer section of a response; nothing for a packet that is no well-formed response.
std::optional<std::vector<Answer>> readAnswers(const uint8_t* data, size_t size);

// The "mDNS.Data" payload of an answering packet: {"IPv4Address" or "IPv6Address": the sender,
// "Answers": [{"Type", "Name", "RDATA"}, ...]}.
TesselCore::json answersPayload(const std::vector<Answer>& answers, bool ipv6, const std::string& sender);

// Writes a name's labels into `out`; false when it cannot be written.
bool writeName(const std::string& name, std::vector<uint8_t>& out);

} // namespace TesselBus::Dns
