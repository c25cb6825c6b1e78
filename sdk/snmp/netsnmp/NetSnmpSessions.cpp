/*
 * Opens net-snmp sessions through its single-session interface and turns its asynchronous send
 * into a blocking call. exchange builds the PDU, sends it with a pointer to a local Waiting
 * record, and loops over select until receive marks that record done. The lock covers the calls
 * into net-snmp and the record, and it is released while select blocks, so requests on other
 * sessions can go on meanwhile.
 */
#include "snmp/netsnmp/NetSnmpModule.h"

#include "snmp/IpxTransport.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <sys/select.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace SnmpLayer::NetSnmpModule {

namespace {

// Copies the text with its terminator into malloc memory, since the PDU that takes it over is
// released by net-snmp with free.
char* copyText(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

u_char* copyBytes(const std::vector<uint8_t>& bytes) {
    // At least one byte is requested, because malloc(0) may return null.
    auto* copy = static_cast<u_char*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    if (!bytes.empty())
        std::memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

// What one request is waiting for; filled by net-snmp's callback under the lock.
struct Waiting {
    bool done = false;
    int status = SNMP_CLASS_ERROR;
    // Refers to the caller's answer, so the callback writes the result straight into it.
    Answer& answer;
};

// Runs inside net-snmp's calls made by exchange, which already holds the lock, so it must not take
// the lock itself.
int receive(int operation, netsnmp_session*, int, netsnmp_pdu* pdu, void* magic) {
    auto* waiting = static_cast<Waiting*>(magic);
    // A resend (after the agent's time window report) keeps the request waiting.
    if (operation != NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE && operation != NETSNMP_CALLBACK_OP_TIMED_OUT &&
        operation != NETSNMP_CALLBACK_OP_SEND_FAILED && operation != NETSNMP_CALLBACK_OP_SEC_ERROR)
        return 1;
    waiting->done = true;
    if (operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE && pdu) {
        // net-snmp frees this PDU after the callback, so whatever is needed later is copied now.
        fromNetSnmp(*pdu, waiting->answer.pdu);
        if (pdu->securityEngineID && pdu->securityEngineIDLen)
            waiting->answer.engineId = OctetStr(pdu->securityEngineID, pdu->securityEngineIDLen);
        // Success means that an answer arrived; an error status sent by the agent is found in the
        // copied PDU.
        waiting->status = SNMP_CLASS_SUCCESS;
    } else if (operation == NETSNMP_CALLBACK_OP_TIMED_OUT) {
        waiting->status = SNMP_CLASS_TIMEOUT;
    } else if (operation == NETSNMP_CALLBACK_OP_SEC_ERROR) {
        waiting->status = SNMP_CLASS_ERROR;
    } else {
        waiting->status = SNMP_CLASS_TL_FAILED;
    }
    return 1;
}

// The request's PDU for net-snmp. The caller holds the lock.
netsnmp_pdu* pduOf(const Request& request) {
    netsnmp_pdu* out = snmp_pdu_create(request.command);
    // Without a PDU the message goes out with no bindings at the no-authentication level, and no
    // community or context is applied.
    if (!request.pdu) {
        out->securityLevel = SNMP_SEC_LEVEL_NOAUTH;
        out->securityModel = SNMP_SEC_MODEL_USM;
        return out;
    }
    const Pdu& pdu = *request.pdu;
    // GETBULK carries these two numbers in the places of error status and error index, so they are
    // set for this command alone.
    if (request.command == SNMP_MSG_GETBULK) {
        out->non_repeaters = request.nonRepeaters;
        out->max_repetitions = request.maxRepetitions;
    }
    for (const Vb& vb : pdu.vbs()) {
        std::vector<oid> name(vb.get_oid().ids().begin(), vb.get_oid().ids().end());
        // Only a SET carries values; for the other commands each name goes out with a null.
        if (request.command != SNMP_MSG_SET) {
            snmp_add_null_var(out, name.data(), name.size());
        } else if (vb.get_syntax() == sNMP_SYNTAX_INT) {
            // net-snmp reads an integer through the pointer at the width given, so the value is
            // first put into a long and passed with that size.
            const long value = static_cast<long>(vb.integer());
            snmp_pdu_add_variable(out, name.data(), name.size(), ASN_INTEGER, &value, sizeof value);
        } else {
            snmp_pdu_add_variable(out, name.data(), name.size(), vb.get_syntax(), vb.bytes().data(),
                                  vb.bytes().size());
        }
    }
    if (request.community) {
        out->community = reinterpret_cast<u_char*>(copyText(*request.community));
        out->community_len = request.community->size();
    }
    // The security name is not set here: net-snmp takes it from the session, where openSession put
    // it.
    if (request.user) {
        out->securityLevel = pdu.get_security_level();
        out->contextName = copyText(
            std::string(pdu.get_context_name().bytes().begin(), pdu.get_context_name().bytes().end()));
        out->contextNameLen = pdu.get_context_name().len();
        out->contextEngineID = copyBytes(pdu.get_context_engine_id().bytes());
        out->contextEngineIDLen = pdu.get_context_engine_id().len();
    }
    return out;
}

} // namespace

// Returns null on failure and writes error only then. The configuration points into the strings of
// settings, which net-snmp copies while opening, so settings has to outlive this call but not the
// session.
void* openSession(const SessionSettings& settings, int& error) {
    initialise();
    netsnmp_session config;
    snmp_sess_init(&config);
    config.version = settings.version;
    config.timeout = settings.timeoutMicroseconds;
    config.retries = settings.retries;
    if (settings.version == SNMP_VERSION_3) {
        config.securityModel = SNMP_SEC_MODEL_USM;
        config.securityName = const_cast<char*>(settings.securityName.c_str());
        config.securityNameLen = settings.securityName.size();
        // This is only the session's default level; a request with a user sets its own in pduOf.
        config.securityLevel = SNMP_SEC_LEVEL_NOAUTH;
        config.securityEngineID = const_cast<u_char*>(settings.engineId.data());
        config.securityEngineIDLen = settings.engineId.len();
        // The engine ID comes from discovery and the keys from the process's USM.
        config.flags |= SNMP_FLAGS_DONT_PROBE;
    }
    void* session = nullptr;
    if (!settings.ipx) {
        config.peername = const_cast<char*>(settings.peer.c_str());
        session = snmp_sess_open(&config);
    } else if (netsnmp_transport* transport = ipxTransport(settings.ipxSocket, settings.ipxPeer)) {
        session = snmp_sess_add(&config, transport, nullptr, nullptr);
    } else {
        // No net-snmp call has failed at this point, so the error that is reported below is set by
        // hand.
        config.s_snmp_errno = SNMPERR_BAD_ADDRESS;
    }
    if (!session)
        error = config.s_snmp_errno;
    return session;
}

void closeSession(void* session) {
    snmp_sess_close(session);
}

// Sends under the lock and waits for the answer outside it: net-snmp's select information and
// time-out handling for one session, the lock taken only around its calls.
int exchange(void* session, const Request& request, Answer& answer) {
    Waiting waiting{false, SNMP_CLASS_ERROR, answer};
    {
        std::lock_guard<std::mutex> hold(lock());
        netsnmp_pdu* pdu = pduOf(request);
        // A zero result means that net-snmp did not take the PDU, so it is freed here; after a
        // successful send net-snmp owns it.
        if (!snmp_sess_async_send(session, pdu, receive, &waiting)) {
            int sysError = 0;
            int snmpError = 0;
            char* text = nullptr;
            snmp_sess_error(session, &sysError, &snmpError, &text);
            std::free(text);
            snmp_free_pdu(pdu);
            return statusOfError(snmpError);
        }
    }
    while (true) {
        fd_set readable;
        int fds = 0;
        int block = 1;
        timeval wait{};
        {
            std::lock_guard<std::mutex> hold(lock());
            // Checked before each select, because the read or time-out step of the previous round
            // may already have run the callback.
            if (waiting.done)
                break;
            FD_ZERO(&readable);
            // block goes in as 1 and comes back as 0 when a request has a time-out pending; wait
            // then holds the time left.
            snmp_sess_select_info(session, &fds, &readable, &wait, &block);
        }
        const int ready = select(fds, &readable, nullptr, nullptr, block ? nullptr : &wait);
        std::lock_guard<std::mutex> hold(lock());
        // On a time-out net-snmp resends while retries are left and afterwards calls receive with
        // the timed-out operation. An interrupted select only starts the next round.
        if (ready > 0)
            snmp_sess_read(session, &readable);
        else if (ready == 0)
            snmp_sess_timeout(session);
        else if (errno != EINTR)
            return SNMP_CLASS_TL_FAILED;
    }
    return waiting.status;
}

} // namespace SnmpLayer::NetSnmpModule
