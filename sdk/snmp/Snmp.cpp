/*
 * Carries SNMP requests to one agent at a time through net-snmp and waits for the answer. The four
 * public operations funnel into request(), which checks its input, builds a route, has the session
 * open or reuse a net-snmp handle, prepares the SNMPv3 user and then exchanges the PDU. Engine-ID
 * discovery opens a short-lived handle of its own instead. The object's lock_ is taken before the
 * layer's lock and held for the whole operation, while the layer's lock covers opening, closing
 * and user preparation but is released before the exchange.
 */
#include "snmp/Snmp.h"

#include "core/WinCrt.h"
#include "qvplatform/Threads.h"
#include "qvplatform/Winsock.h"
#include "services/logger/Logger.h"
#include "snmp/NetSnmp.h"
#include "snmp/NetSnmpCalls.h"
#include "snmp/V3MP.h"
#include "winsock2.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <arpa/inet.h>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> startups{0};

// A neutral user name for engine-ID discovery: the agent answers an unknown engine before it
// looks at the user.
const char kDiscoveryUser[] = "initial";

// `format` must take exactly one string argument, since `what` is the only one passed. The log
// level is a bit mask, so the error bit is tested on its own.
void logError(const char* format, const std::string& what) {
    Qvist::SmartPtr<Qvist::Services::Logger> log = Qvist::Services::Logger::getInstance();
    if (log && (log->getLogLevel() & Qvist::Services::Logger::kError))
        log->printf(Qvist::Services::Logger::kError, format, what.c_str());
}

// Whether the platform lets a datagram go to the address; a refusal is logged.
bool mayReach(const UdpAddress& peer) {
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (peer.isIPv6()) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(peer.get_port());
        inet_pton(AF_INET6, peer.ip().c_str(), &v6->sin6_addr);
        length = sizeof(sockaddr_in6);
    } else {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(peer.get_port());
        inet_pton(AF_INET, peer.ip().c_str(), &v4->sin_addr);
        length = sizeof(sockaddr_in);
    }
    if (QvPlatform::Winsock::mayReach(reinterpret_cast<sockaddr*>(&storage), length))
        return true;
    logError("SNMP: no datagram may go to %s\n", peer.get_printable());
    return false;
}

// Converts a target's time-out from hundredths of a second to the microseconds net-snmp takes,
// scaled by the platform. With a scale of one, 500 becomes 5000 ms and then 5000000. The cap keeps
// the milliseconds within the 32 bits scaledTimeout is given.
long timeoutMicroseconds(unsigned long hundredths) {
    const uint64_t ms = std::min<uint64_t>(hundredths * 10ull, UINT32_MAX);
    return static_cast<long>(QvPlatform::scaledTimeout(static_cast<uint32_t>(ms))) * 1000L;
}

} // namespace

// Where a session's datagrams go: a UDP peer by name, or an IPX agent through the object's IPX
// socket.
struct Snmp::Route {
    std::string name;
    bool ipx = false;
    IpxSockAddress ipxPeer;
    uintptr_t socket = 0;

    static Route udp(const UdpAddress& peer) {
        Route route;
        route.name = peer.isIPv6() ? "udp6:[" + peer.ipWithZone() + "]:" + std::to_string(peer.get_port())
                                   : "udp:" + peer.ip() + ":" + std::to_string(peer.get_port());
        return route;
    }
    // The route only borrows the socket; the Snmp object owns it and closes it in its destructor.
    static Route ipxAgent(const IpxSockAddress& peer, uintptr_t socket) {
        Route route;
        route.name = "ipx:" + peer.get_printable();
        route.ipx = true;
        route.ipxPeer = peer;
        route.socket = socket;
        return route;
    }
    // The settings of a net-snmp session on the route.
    SnmpLayer::SessionSettings settings() const {
        SnmpLayer::SessionSettings settings;
        settings.peer = name;
        settings.ipx = ipx;
        settings.ipxSocket = socket;
        settings.ipxPeer = ipxPeer;
        return settings;
    }
};

// What a session was opened for: the route, the target's version, timeout and retries, and for
// a user-based target its user and engine.
struct SessionFor {
    std::string route;
    snmp_version version = version1;
    unsigned long timeout = 0;
    int retry = 0;
    bool user = false;
    std::string securityName;
    OctetStr engineId;

    SessionFor() = default;
    SessionFor(const SnmpTarget& target, const std::string& routeName, const UTarget* userTarget,
               const OctetStr& engine)
        : route(routeName), version(target.get_version()), timeout(target.get_timeout()),
          retry(target.get_retry()), user(userTarget) {
        if (userTarget) {
            securityName = userTarget->get_security_name();
            engineId = engine;
        }
    }
    // Compared in place, so a request to the same target copies nothing.
    bool serves(const SnmpTarget& target, const std::string& routeName, const UTarget* userTarget,
                const OctetStr& engine) const {
        // The community is not compared because it travels with each request, so a changed
        // community still reuses the session. User name and engine ID count only for a user-based
        // target.
        return route == routeName && version == target.get_version() && timeout == target.get_timeout() &&
               retry == target.get_retry() && user == (userTarget != nullptr) &&
               (!userTarget || (securityName == userTarget->get_security_name() && engineId == engine));
    }
};

// One net-snmp session, opened for the target it last served.
struct Snmp::Session {
    void* handle = nullptr;
    SessionFor openedFor;

    ~Session() { close(); }
    void close() {
        if (!handle)
            return;
        // The mutex is not recursive, so close() must not be called with the layer's lock held;
        // open() therefore closes the old session before it locks.
        std::lock_guard<std::mutex> hold(SnmpLayer::lock());
        SnmpLayer::netSnmp().closeSession(handle);
        handle = nullptr;
        openedFor = SessionFor();
    }
    // The session for the target, opened anew when the target differs from the last one. An
    // SNMPv3 target goes with `engineId`.
    int open(const SnmpTarget& target, const Route& route, const OctetStr& engineId) {
        const auto* user = dynamic_cast<const UTarget*>(&target);
        // A target that differs in any compared setting, even just the retries, costs a new
        // session, as those settings are fixed when the session is opened.
        if (handle && openedFor.serves(target, route.name, user, engineId))
            return SNMP_CLASS_SUCCESS;
        close();
        SnmpLayer::SessionSettings settings = route.settings();
        settings.timeoutMicroseconds = timeoutMicroseconds(target.get_timeout());
        settings.retries = target.get_retry();
        if (user) {
            settings.version = SNMP_VERSION_3;
            settings.securityName = user->get_security_name();
            settings.engineId = engineId;
        } else {
            // A target without a user goes out as SNMPv1 only if it says version1, otherwise as
            // SNMPv2c.
            settings.version = target.get_version() == version1 ? SNMP_VERSION_1 : SNMP_VERSION_2c;
        }
        std::lock_guard<std::mutex> hold(SnmpLayer::lock());
        int error = 0;
        handle = SnmpLayer::netSnmp().openSession(settings, error);
        // On failure the handle stays null and openedFor stays at its defaults, so the next
        // request tries to open again.
        if (!handle)
            return SnmpLayer::statusOfError(error);
        openedFor = SessionFor(target, route.name, user, engineId);
        return SNMP_CLASS_SUCCESS;
    }
};

// The first request id of a session is 1000 plus a pseudo-random number below 31766.
Snmp::Snmp(int& status, uint16_t, bool)
    : session_(std::make_unique<Session>()), nextRequestId_(1000 + Qvist::WinCrt::rand() % 31766) {
    // Nothing is opened here, so there is nothing to fail; the first request opens the session.
    status = SNMP_CLASS_SUCCESS;
}

// Takes the object's lock itself, so it must be called before the caller locks, as
// broadcast_discovery does.
int32_t Snmp::takeRequestId() {
    std::lock_guard<std::mutex> object(lock_);
    return nextRequestId_++;
}

Snmp::~Snmp() {
    // The sessions on the IPX socket go before it.
    session_.reset();
    if (ipxSocket_ != ~static_cast<uintptr_t>(0))
        closesocket(static_cast<SOCKET>(ipxSocket_));
}

int Snmp::get(Pdu& pdu, const SnmpTarget& target) {
    return request(SNMP_MSG_GET, pdu, target, 0, 0);
}

int Snmp::get_next(Pdu& pdu, const SnmpTarget& target) {
    return request(SNMP_MSG_GETNEXT, pdu, target, 0, 0);
}

int Snmp::get_bulk(Pdu& pdu, const SnmpTarget& target, int nonRepeaters, int maxRepetitions) {
    // SNMPv1 has no GETBULK, so a GETNEXT takes its place. The repetition arguments are dropped,
    // and the answer advances each binding by one step only.
    if (target.get_version() == version1)
        return request(SNMP_MSG_GETNEXT, pdu, target, 0, 0);
    return request(SNMP_MSG_GETBULK, pdu, target, nonRepeaters, maxRepetitions);
}

int Snmp::set(Pdu& pdu, const SnmpTarget& target) {
    return request(SNMP_MSG_SET, pdu, target, 0, 0);
}

int Snmp::request(int command, Pdu& pdu, const SnmpTarget& target, int nonRepeaters, int maxRepetitions) {
    std::lock_guard<std::mutex> object(lock_);
    const GenAddress& address = target.get_address();
    const bool ipxTarget =
        address.get_type() == GenAddress::type_ipx || address.get_type() == GenAddress::type_ipxsock;
    // A UDP session serves IP agents, an IPX session IPX agents.
    if (ipxTarget != ipx_ || (ipx_ && ipxSocket_ == ~static_cast<uintptr_t>(0)))
        return SNMP_CLASS_TL_FAILED;
    // Pdu::valid() is true for a PDU without bindings, so the count is checked separately.
    if (!target.valid() || !pdu.valid() || pdu.get_vb_count() == 0)
        return SNMP_CLASS_INVALID;
    Route route;
    if (ipxTarget) {
        route = Route::ipxAgent(address.ipx(), ipxSocket_);
    } else {
        if (!mayReach(address.udp()))
            return SNMP_CLASS_TL_FAILED;
        route = Route::udp(address.udp());
    }
    const auto* user = dynamic_cast<const UTarget*>(&target);
    const auto* community = dynamic_cast<const CTarget*>(&target);
    // Over UDP an empty engine ID is passed on as it is; only an IPX target has it looked up or
    // discovered here, before the session is opened with it.
    OctetStr engineId = user ? user->get_engine_id() : OctetStr();
    if (user && engineId.len() == 0 && ipxTarget)
        engineId = ipxEngineId(*user, address.ipx());
    if (int status = session_->open(target, route, engineId); status != SNMP_CLASS_SUCCESS)
        return status;

    if (user) {
        // The user is prepared for every request, also when the session is reused. The block ends
        // the layer's lock before the exchange.
        std::lock_guard<std::mutex> hold(SnmpLayer::lock());
        v3MP* mp = v3MP::current();
        USM* usm = mp ? mp->get_usm() : nullptr;
        if (!usm)
            return SNMP_CLASS_ERROR;
        if (int status = usm->prepareUser(engineId, user->get_security_name()); status != SNMP_CLASS_SUCCESS)
            return status;
    }
    SnmpLayer::Request request{command, &pdu, nonRepeaters, maxRepetitions};
    // The request points at the target's own community string, so the target must outlive the
    // exchange. A SET takes the write community, everything else the read community.
    if (community)
        request.community =
            command == SNMP_MSG_SET ? &community->get_writecommunity() : &community->get_readcommunity();
    request.user = user != nullptr;
    SnmpLayer::Answer answer;
    // The layer's lock is not held here, so a slow agent does not stop other objects from opening
    // or closing sessions. This object's lock_ stays held, which keeps the handle open and in use
    // by one request.
    const int status = SnmpLayer::netSnmp().exchange(session_->handle, request, answer);
    if (status != SNMP_CLASS_SUCCESS)
        return status;
    // The answer replaces the whole PDU, so the level the caller set is saved first and put back
    // for its next request.
    const uint8_t securityLevel = static_cast<uint8_t>(pdu.get_security_level());
    pdu = std::move(answer.pdu);
    pdu.set_security_level(securityLevel);
    // The caller's PDU already holds the Report at this point, so it can inspect the type and
    // bindings beside the returned status.
    if (pdu.get_type() == sNMP_PDU_REPORT)
        return SnmpLayer::statusOfReport(pdu);
    // An error status of 0 equals SNMP_CLASS_SUCCESS; an agent's noSuchName comes back as 2.
    return pdu.get_error_status();
}

int Snmp::engine_id_discovery(OctetStr& engineId, int timeoutSeconds, const UdpAddress& address) {
    std::lock_guard<std::mutex> object(lock_);
    // Cleared before any check, so a failed call never leaves an earlier ID with the caller.
    engineId = OctetStr();
    if (ipx_ || !address.valid())
        return SNMP_CLASS_INVALID;
    if (!mayReach(address))
        return SNMP_CLASS_TL_FAILED;
    return discoverEngineId(engineId, timeoutSeconds, Route::udp(address));
}

int Snmp::engine_id_discovery(OctetStr& engineId, int timeoutSeconds, const IpxSockAddress& address) {
    std::lock_guard<std::mutex> object(lock_);
    engineId = OctetStr();
    if (!ipx_ || !address.valid())
        return SNMP_CLASS_INVALID;
    if (ipxSocket_ == ~static_cast<uintptr_t>(0))
        return SNMP_CLASS_TL_FAILED;
    return discoverEngineId(engineId, timeoutSeconds, Route::ipxAgent(address, ipxSocket_));
}

// Known IDs are looked up by the peer's printable address, and only a successful discovery is
// remembered. A failed one returns an empty ID, and the next request tries again.
OctetStr Snmp::ipxEngineId(const UTarget& target, const IpxSockAddress& peer) {
    const std::string key = peer.get_printable();
    OctetStr engineId = SnmpLayer::knownEngineId(key);
    if (engineId.len())
        return engineId;
    // Hundredths become whole seconds, at least one: 250 gives 2, and 50 would give 0 but is
    // raised to 1.
    const int seconds = static_cast<int>(std::max<unsigned long>(target.get_timeout() / 100, 1));
    if (discoverEngineId(engineId, seconds, Route::ipxAgent(peer, ipxSocket_)) == SNMP_CLASS_SUCCESS)
        SnmpLayer::rememberEngineId(key, engineId);
    return engineId;
}

// The caller must hold lock_. The object's own session is left alone, so a discovery made in the
// middle of request() does not disturb it.
int Snmp::discoverEngineId(OctetStr& engineId, int timeoutSeconds, const Route& route) {
    engineId = OctetStr();
    SnmpLayer::SessionSettings settings = route.settings();
    settings.version = SNMP_VERSION_3;
    settings.securityName = kDiscoveryUser;
    // A negative time-out counts as 0, and seconds become hundredths: 3 gives 300.
    settings.timeoutMicroseconds =
        timeoutMicroseconds(static_cast<unsigned long>(std::max(timeoutSeconds, 0)) * 100ul);
    settings.retries = 0;
    void* handle = nullptr;
    {
        std::lock_guard<std::mutex> hold(SnmpLayer::lock());
        int error = 0;
        handle = SnmpLayer::netSnmp().openSession(settings, error);
        if (!handle)
            return SnmpLayer::statusOfError(error);
    }
    SnmpLayer::Answer answer;
    int status = SnmpLayer::netSnmp().exchange(handle, SnmpLayer::Request{SNMP_MSG_GET}, answer);
    // An exchange that succeeds without bringing an engine ID is still a failed discovery.
    if (status == SNMP_CLASS_SUCCESS)
        status = answer.engineId.len() ? SNMP_CLASS_SUCCESS : SNMP_CLASS_ERROR;
    if (status == SNMP_CLASS_SUCCESS)
        engineId = answer.engineId;
    // Reached on success and failure alike, so the temporary handle is closed either way.
    std::lock_guard<std::mutex> hold(SnmpLayer::lock());
    SnmpLayer::netSnmp().closeSession(handle);
    return status;
}

void Snmp::socket_startup() {
    WSADATA data;
    // Only a successful start-up is counted, so that each WSACleanup has a start-up to undo.
    if (WSAStartup(MAKEWORD(1, 1), &data) == 0)
        ++startups;
}

void Snmp::socket_cleanup(bool all) {
    do {
        int count = startups.load();
        // Takes one from the count only while it is positive; a failed exchange reloads `count`
        // and tests it again, so threads cleaning up together cannot push it below zero. With
        // `all` and a count of 2, WSACleanup runs twice and the third pass returns.
        while (count > 0 && !startups.compare_exchange_weak(count, count - 1)) {
        }
        if (count <= 0)
            return;
        WSACleanup();
    } while (all);
}

int Snmp::socket_startups() {
    return startups.load();
}
