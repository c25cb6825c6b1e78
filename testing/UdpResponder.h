// A loopback UDP peer for the SNMP tests: it counts every datagram it gets and answers each one
// as its script says: not at all, with an answer built from the request (an agent error status,
// a Report PDU, a value of a chosen syntax), or with bytes of the test's choice (garbage, a cut
// message, a wrong request id, an oversize length). Runs on its own thread until destroyed.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace QvTesting {

// What a test can read of an SNMPv1/v2c request.
struct SnmpRequest {
    int version = 0;
    std::string community;
    uint8_t pduType = 0;
    int32_t requestId = 0;
    std::vector<std::vector<uint32_t>> oids;
};

class UdpResponder {
public:
    using Bytes = std::vector<uint8_t>;
    // The bytes to send back for a datagram (nothing: stay silent).
    using Script = std::function<std::optional<Bytes>(const Bytes& request)>;

    // Listens on a free port of 127.0.0.1, or of ::1 with `ipv6`.
    explicit UdpResponder(bool ipv6 = false);
    ~UdpResponder();
    UdpResponder(const UdpResponder&) = delete;
    UdpResponder& operator=(const UdpResponder&) = delete;

    uint16_t port() const { return port_; }
    // "127.0.0.1/PORT" or "[::1]/PORT".
    std::string address() const;
    int datagrams() const { return datagrams_.load(); }
    void setScript(Script script);

    // Reads an SNMPv1/v2c message; nothing when it is not one.
    static std::optional<SnmpRequest> parse(const Bytes& message);
    // An answer to `request`: the same version, community and request id, PDU type `pduType`,
    // the error status and index, and one binding per requested OID with `value` (a whole BER
    // TLV; NULL when empty).
    static Bytes answer(const SnmpRequest& request, uint8_t pduType, int errorStatus, int errorIndex,
                        const Bytes& value = {});
    // A BER TLV of a tag and its contents.
    static Bytes tlv(uint8_t tag, const Bytes& contents);
    // A v2c GET request (for probes).
    static Bytes getRequest(const std::string& community, const std::vector<uint32_t>& oid,
                            int32_t requestId);

private:
    void serve();

    int fd_ = -1;
    uint16_t port_ = 0;
    bool ipv6_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> datagrams_{0};
    std::mutex lock_;
    Script script_;
    std::thread thread_;
};

} // namespace QvTesting
