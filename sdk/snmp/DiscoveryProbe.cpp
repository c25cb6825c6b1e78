/*
 * Builds the request a broadcast discovery sends, decides whether a received datagram answers it,
 * and supplies the waiting around that. The constructor fixes the request id that answeredBy later
 * compares; raw datagrams are decoded first and then go through the same test as decoded ones.
 * discoveryDeadline gives a fixed end time that waitReadable counts down to. Separately, a
 * mutex-guarded record holds how many answers are awaited, which takeAnswersAwaited reads for each
 * broadcast and allAnswered compares with the answers received.
 */
#include "snmp/DiscoveryProbe.h"
#include "snmp/DiscoveryWait.h"

#include "qvplatform.h"
#include "snmp/SnmpDefaults.h"

#include <sys/select.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <mutex>

namespace SnmpLayer {

namespace {

// What broadcasts await: a standing number, and numbers for the next broadcasts in turn.
struct Awaited {
    // Guards both fields below; every function that touches them takes it first.
    std::mutex lock;
    size_t standing = 0;
    // Used up from the front before `standing` counts again.
    std::deque<size_t> inTurn;
};

Awaited& awaited() {
    static Awaited instance;
    return instance;
}

// The fixed SNMPv3 engine-discovery probe: message id 65536, reportable without
// authentication or privacy, user-based security with every parameter empty, and a GET
// (request id 13350) without bindings.
constexpr uint8_t kV3Probe[60] = {0x30, 0x3A, 0x02, 0x01, 0x03, 0x30, 0x0F, 0x02, 0x03, 0x01, 0x00, 0x00,
                                  0x02, 0x02, 0x10, 0x00, 0x04, 0x01, 0x04, 0x02, 0x01, 0x03, 0x04, 0x10,
                                  0x30, 0x0E, 0x04, 0x00, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00, 0x04, 0x00,
                                  0x04, 0x00, 0x04, 0x00, 0x30, 0x12, 0x04, 0x00, 0x04, 0x00, 0xA0, 0x0C,
                                  0x02, 0x02, 0x34, 0x26, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00, 0x30, 0x00};
// Both ids repeat what is encoded in the probe bytes. Change them together, or answers to the
// probe would no longer match.
constexpr int32_t kV3ProbeMessageId = 65536;
constexpr int32_t kV3ProbeRequestId = 13350;

// prtGeneralPrinterName of the first printer: what an SNMPv1/v2c discovery asks.
const char kPrinterName[] = "1.3.6.1.2.1.43.5.1.1.16.1";

} // namespace

// Under SNMPv3 the caller's `requestId` and `community` are ignored, since the probe is sent as
// fixed bytes. `status` is the only sign of a failed encoding, so check it before sending
// request().
DiscoveryProbe::DiscoveryProbe(snmp_version version, const OctetStr* community, int32_t requestId,
                               int& status)
    : version_(version), requestId_(version == version3 ? kV3ProbeRequestId : requestId) {
    if (version == version3) {
        status = request_.load(kV3Probe, sizeof kV3Probe);
        return;
    }
    Pdu get{Vb(Oid(kPrinterName))};
    get.set_type(sNMP_PDU_GET);
    get.set_request_id(requestId_);
    const OctetStr readCommunity = community ? *community : OctetStr(SnmpDefaults::readCommunity());
    status = request_.load(get, readCommunity, version);
}

bool DiscoveryProbe::answeredBy(const Pdu& answer) const {
    // The type is checked before any id, so a GET carrying the same request id, such as the
    // request itself, does not count as an answer.
    if (answer.get_type() != sNMP_PDU_RESPONSE && answer.get_type() != sNMP_PDU_REPORT)
        return false;
    // One matching id is enough: a Report with message id 65536 counts even when its request id is
    // not 13350.
    if (version_ == version3)
        return answer.get_message_id() == kV3ProbeMessageId || answer.get_request_id() == kV3ProbeRequestId;
    return answer.get_request_id() == requestId_;
}

// A datagram that fails to decode is simply no answer. `engineId` is handed to the decoder before
// the ids are compared, so use it only when the result is true; a v1 or v2c message leaves it
// untouched.
bool DiscoveryProbe::answeredBy(const uint8_t* datagram, size_t size, OctetStr& engineId) const {
    SnmpMessage message;
    if (message.load(datagram, size) != SNMP_CLASS_SUCCESS)
        return false;
    Pdu answer;
    int status = SNMP_CLASS_ERROR;
    snmp_version version = version1;
    if (message.is_v3_message()) {
        OctetStr securityName;
        int securityModel = 0;
        status = message.unloadv3(answer, version, engineId, securityName, securityModel);
    } else {
        OctetStr community;
        status = message.unload(answer, community, version);
    }
    return status == SNMP_CLASS_SUCCESS && answeredBy(answer);
}

// Time left is recomputed on each pass, so interruptions by signals don't extend the wait. A
// deadline already passed gives false without looking at the socket.
bool waitReadable(uintptr_t socket, std::chrono::steady_clock::time_point deadline) {
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // select() overwrites the set, so it is rebuilt for each call.
        fd_set set;
        FD_ZERO(&set);
        FD_SET(static_cast<int>(socket), &set);
        // Splits the rest into whole seconds and microseconds: 2.5 s becomes 2 and 500000.
        timeval wait{static_cast<time_t>(left.count() / 1000000),
                     static_cast<suseconds_t>(left.count() % 1000000)};
        const int ready = select(static_cast<int>(socket) + 1, &set, nullptr, nullptr, &wait);
        if (ready > 0)
            return true;
        // An interrupted call is retried, and a time-out (0) also loops, to end at the check of
        // the time left.
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// Negative seconds are raised to 0 before the unsigned cast; otherwise -1 would wrap to about 49
// days of milliseconds. 5 gives 5000 ms before scaling.
std::chrono::steady_clock::time_point discoveryDeadline(int timeoutSeconds) {
    return std::chrono::steady_clock::now() +
           std::chrono::milliseconds(
               QvPlatform::scaledTimeout(static_cast<uint32_t>(std::max(timeoutSeconds, 0)) * 1000u));
}

// Also drops any numbers still queued, so the new standing number applies from the next broadcast.
void setAnswersAwaited(size_t answers) {
    Awaited& a = awaited();
    std::lock_guard<std::mutex> hold(a.lock);
    a.standing = answers;
    a.inTurn.clear();
}

size_t answersAwaited() {
    Awaited& a = awaited();
    std::lock_guard<std::mutex> hold(a.lock);
    return a.standing;
}

// Replaces the queue rather than adding to it, and leaves the standing number alone.
void setAnswersAwaitedInTurn(const std::vector<size_t>& answers) {
    Awaited& a = awaited();
    std::lock_guard<std::mutex> hold(a.lock);
    a.inTurn.assign(answers.begin(), answers.end());
}

// Each call uses up one queued number, so call it once per broadcast. With 1 standing and {2, 0}
// queued, successive calls give 2, 0, 1, 1.
size_t takeAnswersAwaited() {
    Awaited& a = awaited();
    std::lock_guard<std::mutex> hold(a.lock);
    if (a.inTurn.empty())
        return a.standing;
    const size_t next = a.inTurn.front();
    a.inTurn.pop_front();
    return next;
}

// The test on `wanted` matters because 0 means no number is awaited; without it, 0 answers would
// already count as complete.
bool allAnswered(size_t answers, size_t wanted) {
    return wanted > 0 && answers >= wanted;
}

} // namespace SnmpLayer
