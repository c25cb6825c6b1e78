#include "snmp/Snmp.h"

#include "core/WinCrt.h"
#include "qvplatform/Threads.h"
#include "qvplatform/Winsock.h"
#include "services/logger/Logger.h"
#include "snmp/IpxTransport.h"
#include "snmp/NetSnmp.h"
#include "snmp/V3MP.h"
#include "winsock2.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <arpa/inet.h>
#include <sys/select.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<int> startups{0};

// A neutral user name for engine-ID discovery: the agent answers an unknown engine before it
// looks at the user.
const char kDiscoveryUser[] = "initial";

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

char* copyText(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

u_char* copyBytes(const std::vector<uint8_t>& bytes) {
    auto* copy = static_cast<u_char*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    if (!bytes.empty())
        std::memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

// What one request is waiting for; filled by net-snmp's callback under the lock.
struct Answer {
    bool done = false;
    int status = SNMP_CLASS_ERROR;
    Pdu pdu;
    OctetStr engineId;
};

int receive(int operation, netsnmp_session*, int, netsnmp_pdu* pdu, void* magic) {
    auto* answer = static_cast<Answer*>(magic);
    // A resend (after the agent's time window report) keeps the request waiting.
    if (operation != NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE && operation != NETSNMP_CALLBACK_OP_TIMED_OUT &&
        operation != NETSNMP_CALLBACK_OP_SEND_FAILED && operation != NETSNMP_CALLBACK_OP_SEC_ERROR)
        return 1;
    answer->done = true;
    if (operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE && pdu) {
        SnmpLayer::fromNetSnmp(*pdu, answer->pdu);
        if (pdu->securityEngineID && pdu->securityEngineIDLen)
            answer->engineId = OctetStr(pdu->securityEngineID, pdu->securityEngineIDLen);
        answer->status = SNMP_CLASS_SUCCESS;
    } else if (operation == NETSNMP_CALLBACK_OP_TIMED_OUT) {
        answer->status = SNMP_CLASS_TIMEOUT;
    } else if (operation == NETSNMP_CALLBACK_OP_SEC_ERROR) {
        answer->status = SNMP_CLASS_ERROR;
    } else {
        answer->status = SNMP_CLASS_TL_FAILED;
    }
    return 1;
}

long timeoutMicroseconds(unsigned long hundredths) {
    const uint64_t ms = std::min<uint64_t>(hundredths * 10ull, UINT32_MAX);
    return static_cast<long>(QvPlatform::scaledTimeout(static_cast<uint32_t>(ms))) * 1000L;
}

// Sends under the lock and waits for the answer outside it: net-snmp's select information and
// time-out handling for one session, the lock taken only around its calls.
int sendAndWait(void* handle, netsnmp_pdu* pdu, Answer& answer) {
    {
        std::lock_guard<std::mutex> hold(SnmpLayer::lock());
        if (!snmp_sess_async_send(handle, pdu, receive, &answer)) {
            int sysError = 0;
            int snmpError = 0;
            char* text = nullptr;
            snmp_sess_error(handle, &sysError, &snmpError, &text);
            std::free(text);
            snmp_free_pdu(pdu);
            return SnmpLayer::statusOfError(snmpError);
        }
    }
    while (true) {
        fd_set readable;
        int fds = 0;
        int block = 1;
        timeval wait{};
        {
            std::lock_guard<std::mutex> hold(SnmpLayer::lock());
            if (answer.done)
                break;
            FD_ZERO(&readable);
            snmp_sess_select_info(handle, &fds, &readable, &wait, &block);
        }
        const int ready = select(fds, &readable, nullptr, nullptr, block ? nullptr : &wait);
        std::lock_guard<std::mutex> hold(SnmpLayer::lock());
        if (ready > 0)
            snmp_sess_read(handle, &readable);
        else if (ready == 0)
            snmp_sess_timeout(handle);
        else if (errno != EINTR)
            return SNMP_CLASS_TL_FAILED;
    }
    return answer.status;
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
    static Route ipxAgent(const IpxSockAddress& peer, uintptr_t socket) {
        Route route;
        route.name = "ipx:" + peer.get_printable();
        route.ipx = true;
        route.ipxPeer = peer;
        route.socket = socket;
        return route;
    }
    // A net-snmp session on the route; null when it cannot be opened (`config.s_snmp_errno`
    // says why). The caller holds the layer's lock.
    void* open(netsnmp_session& config) const {
        if (!ipx) {
            config.peername = const_cast<char*>(name.c_str());
            return snmp_sess_open(&config);
        }
        netsnmp_transport* transport = SnmpLayer::ipxTransport(socket, ipxPeer);
        if (!transport) {
            config.s_snmp_errno = SNMPERR_BAD_ADDRESS;
            return nullptr;
        }
        return snmp_sess_add(&config, transport, nullptr, nullptr);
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
        std::lock_guard<std::mutex> hold(SnmpLayer::lock());
        snmp_sess_close(handle);
        handle = nullptr;
        openedFor = SessionFor();
    }
    // The session for the target, opened anew when the target differs from the last one. An
    // SNMPv3 target goes with `engineId`.
    int open(const SnmpTarget& target, const Route& route, const OctetStr& engineId) {
        const auto* user = dynamic_cast<const UTarget*>(&target);
        if (handle && openedFor.serves(target, route.name, user, engineId))
            return SNMP_CLASS_SUCCESS;
        close();
        std::lock_guard<std::mutex> hold(SnmpLayer::lock());
        SnmpLayer::initialise();
        netsnmp_session config;
        snmp_sess_init(&config);
        config.timeout = timeoutMicroseconds(target.get_timeout());
        config.retries = target.get_retry();
        std::string securityName;
        if (user) {
            securityName = user->get_security_name();
            config.version = SNMP_VERSION_3;
            config.securityModel = SNMP_SEC_MODEL_USM;
            config.securityName = const_cast<char*>(securityName.c_str());
            config.securityNameLen = securityName.size();
            config.securityLevel = SNMP_SEC_LEVEL_NOAUTH;
            config.securityEngineID = const_cast<u_char*>(engineId.data());
            config.securityEngineIDLen = engineId.len();
            // The engine ID comes from discovery and the keys from the process's USM.
            config.flags |= SNMP_FLAGS_DONT_PROBE;
        } else {
            config.version = target.get_version() == version1 ? SNMP_VERSION_1 : SNMP_VERSION_2c;
        }
        handle = route.open(config);
        if (!handle)
            return SnmpLayer::statusOfError(config.s_snmp_errno);
        openedFor = SessionFor(target, route.name, user, engineId);
        return SNMP_CLASS_SUCCESS;
    }
};

// The first request id of a session is 1000 plus a pseudo-random number below 31766.
Snmp::Snmp(int& status, uint16_t, bool)
    : session_(std::make_unique<Session>()), nextRequestId_(1000 + Qvist::WinCrt::rand() % 31766) {
    status = SNMP_CLASS_SUCCESS;
}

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
    OctetStr engineId = user ? user->get_engine_id() : OctetStr();
    if (user && engineId.len() == 0 && ipxTarget)
        engineId = ipxEngineId(*user, address.ipx());
    if (int status = session_->open(target, route, engineId); status != SNMP_CLASS_SUCCESS)
        return status;

    netsnmp_pdu* out = nullptr;
    {
        std::lock_guard<std::mutex> hold(SnmpLayer::lock());
        if (user) {
            v3MP* mp = v3MP::current();
            USM* usm = mp ? mp->get_usm() : nullptr;
            if (!usm)
                return SNMP_CLASS_ERROR;
            if (int status = usm->prepareUser(engineId, user->get_security_name());
                status != SNMP_CLASS_SUCCESS)
                return status;
        }
        out = snmp_pdu_create(command);
        if (command == SNMP_MSG_GETBULK) {
            out->non_repeaters = nonRepeaters;
            out->max_repetitions = maxRepetitions;
        }
        for (const Vb& vb : pdu.vbs()) {
            std::vector<oid> name(vb.get_oid().ids().begin(), vb.get_oid().ids().end());
            if (command != SNMP_MSG_SET) {
                snmp_add_null_var(out, name.data(), name.size());
            } else if (vb.get_syntax() == sNMP_SYNTAX_INT) {
                const long value = static_cast<long>(vb.integer());
                snmp_pdu_add_variable(out, name.data(), name.size(), ASN_INTEGER, &value, sizeof value);
            } else {
                snmp_pdu_add_variable(out, name.data(), name.size(), vb.get_syntax(), vb.bytes().data(),
                                      vb.bytes().size());
            }
        }
        if (community) {
            const std::string& text =
                command == SNMP_MSG_SET ? community->get_writecommunity() : community->get_readcommunity();
            out->community = reinterpret_cast<u_char*>(copyText(text));
            out->community_len = text.size();
        }
        if (user) {
            out->securityLevel = pdu.get_security_level();
            out->contextName = copyText(
                std::string(pdu.get_context_name().bytes().begin(), pdu.get_context_name().bytes().end()));
            out->contextNameLen = pdu.get_context_name().len();
            out->contextEngineID = copyBytes(pdu.get_context_engine_id().bytes());
            out->contextEngineIDLen = pdu.get_context_engine_id().len();
        }
    }
    Answer answer;
    const int status = sendAndWait(session_->handle, out, answer);
    if (status != SNMP_CLASS_SUCCESS)
        return status;
    const uint8_t securityLevel = static_cast<uint8_t>(pdu.get_security_level());
    pdu = std::move(answer.pdu);
    pdu.set_security_level(securityLevel);
    if (pdu.get_type() == sNMP_PDU_REPORT)
        return SnmpLayer::statusOfReport(pdu);
    return pdu.get_error_status();
}

int Snmp::engine_id_discovery(OctetStr& engineId, int timeoutSeconds, const UdpAddress& address) {
    std::lock_guard<std::mutex> object(lock_);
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

OctetStr Snmp::ipxEngineId(const UTarget& target, const IpxSockAddress& peer) {
    const std::string key = peer.get_printable();
    OctetStr engineId = SnmpLayer::knownEngineId(key);
    if (engineId.len())
        return engineId;
    const int seconds = static_cast<int>(std::max<unsigned long>(target.get_timeout() / 100, 1));
    if (discoverEngineId(engineId, seconds, Route::ipxAgent(peer, ipxSocket_)) == SNMP_CLASS_SUCCESS)
        SnmpLayer::rememberEngineId(key, engineId);
    return engineId;
}

int Snmp::discoverEngineId(OctetStr& engineId, int timeoutSeconds, const Route& route) {
    engineId = OctetStr();
    void* handle = nullptr;
    netsnmp_pdu* probe = nullptr;
    {
        std::lock_guard<std::mutex> hold(SnmpLayer::lock());
        SnmpLayer::initialise();
        netsnmp_session config;
        snmp_sess_init(&config);
        config.version = SNMP_VERSION_3;
        config.securityModel = SNMP_SEC_MODEL_USM;
        config.securityName = const_cast<char*>(kDiscoveryUser);
        config.securityNameLen = sizeof kDiscoveryUser - 1;
        config.securityLevel = SNMP_SEC_LEVEL_NOAUTH;
        config.flags |= SNMP_FLAGS_DONT_PROBE;
        config.timeout = timeoutMicroseconds(static_cast<unsigned long>(std::max(timeoutSeconds, 0)) * 100ul);
        config.retries = 0;
        handle = route.open(config);
        if (!handle)
            return SnmpLayer::statusOfError(config.s_snmp_errno);
        probe = snmp_pdu_create(SNMP_MSG_GET);
        probe->securityLevel = SNMP_SEC_LEVEL_NOAUTH;
        probe->securityModel = SNMP_SEC_MODEL_USM;
    }
    Answer answer;
    int status = sendAndWait(handle, probe, answer);
    if (status == SNMP_CLASS_SUCCESS)
        status = answer.engineId.len() ? SNMP_CLASS_SUCCESS : SNMP_CLASS_ERROR;
    if (status == SNMP_CLASS_SUCCESS)
        engineId = answer.engineId;
    std::lock_guard<std::mutex> hold(SnmpLayer::lock());
    snmp_sess_close(handle);
    return status;
}

void Snmp::socket_startup() {
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) == 0)
        ++startups;
}

void Snmp::socket_cleanup(bool all) {
    do {
        int count = startups.load();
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
