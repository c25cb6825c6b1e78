/*
 * Sets net-snmp up once for the process and converts between its PDUs and the layer's own.
 * decodeMessage and encodeGet work on bytes alone, with no open session: each runs initialise,
 * fills a temporary session that only carries the version, and frees the net-snmp PDU before it
 * returns. fromNetSnmp is the shared conversion, used here for parsed messages and by the session
 * callback for answers.
 */
#include "snmp/netsnmp/NetSnmpModule.h"

#include "qvplatform.h"
#include "services/logger/Logger.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace SnmpLayer::NetSnmpModule {

namespace {

// net-snmp's log lines reach the framework logger at Error; its debugging and packet dumps
// stay off, so no community or key is ever written by it.
int logToFramework(int, int, void* message, void*) {
    const auto* line = static_cast<const snmp_log_message*>(message);
    if (!line || !line->msg)
        return 0;
    // Works on a copy, because the trailing line ends are cut off before the framework's own
    // newline is added. A message made only of line ends becomes empty and is not logged.
    std::string text(line->msg);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (!text.empty()) {
        Qvist::SmartPtr<Qvist::Services::Logger> log = Qvist::Services::Logger::getInstance();
        if (log && (log->getLogLevel() & Qvist::Services::Logger::kError))
            log->printf(Qvist::Services::Logger::kError, "net-snmp: %s\n", text.c_str());
    }
    return 0;
}

} // namespace

void initialise() {
    // The flag makes later calls return at once, so decodeMessage, encodeGet and openSession can
    // each call this first.
    static bool done = false;
    if (done)
        return;
    done = true;
    // The existing log handlers are disabled before the callback handler is registered below; in
    // the other order the new handler would be disabled as well.
    snmp_disable_log();
    snmp_set_do_debugging(0);
    // These options have to be in place before init_snmp, which is where net-snmp would read its
    // configuration files and persistent state.
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DUMP_PACKET, 0);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_ERRORS, 0);
    netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_WARNINGS, 0);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_LOAD_HOST_FILES, 1);
    const std::string persistent = QvPlatform::root() + "/net-snmp";
    netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_PERSISTENT_DIR, persistent.c_str());
    netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_CONFIGURATION_DIR, persistent.c_str());
    netsnmp_set_mib_directory("");
    netsnmp_register_loghandler(NETSNMP_LOGHANDLER_CALLBACK, LOG_ERR);
    snmp_register_callback(SNMP_CALLBACK_LIBRARY, SNMP_CALLBACK_LOGGING, logToFramework, nullptr);
    init_snmp("qvist");
    // Messages the layer encodes itself are built from the end of the buffer backwards.
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_REVERSE_ENCODE, 1);
}

// Walks the list twice: once to count, so the vector is allocated in one go, and once to convert.
// Request and message ids are not set here; decodeMessage adds them itself.
void fromNetSnmp(const snmp_pdu& answer, Pdu& out) {
    out.set_type(static_cast<uint8_t>(answer.command));
    out.set_error(static_cast<int>(answer.errstat), static_cast<int>(answer.errindex));
    std::vector<Vb> vbs;
    size_t count = 0;
    for (const netsnmp_variable_list* v = answer.variables; v; v = v->next_variable)
        ++count;
    vbs.reserve(count);
    for (const netsnmp_variable_list* v = answer.variables; v; v = v->next_variable) {
        // net-snmp's sub-identifiers may be wider than 32 bits, so each is narrowed to uint32_t,
        // and the name is cut at MAX_OID_LEN.
        Vb vb(Oid(std::vector<uint32_t>(v->name, v->name + std::min<size_t>(v->name_length, MAX_OID_LEN))));
        const uint8_t type = v->type;
        switch (type) {
        case ASN_INTEGER:
            vb.set_integer(type, v->val.integer ? *v->val.integer : 0);
            break;
        case ASN_COUNTER:
        case ASN_GAUGE:
        case ASN_TIMETICKS:
            // These are unsigned 32-bit values kept in a signed long. The step through uint32_t
            // keeps them positive: a counter stored as -1 becomes 4294967295.
            vb.set_integer(type,
                           v->val.integer ? static_cast<int64_t>(static_cast<uint32_t>(*v->val.integer)) : 0);
            break;
        case ASN_COUNTER64:
            // The value comes in two 32-bit halves: high 1 and low 5 give 4294967301. From 2^63
            // upwards the signed result is negative but has the same 64 bits.
            if (v->val.counter64)
                vb.set_integer(type,
                               static_cast<int64_t>((static_cast<uint64_t>(v->val.counter64->high) << 32) |
                                                    v->val.counter64->low));
            else
                vb.set_integer(type, 0);
            break;
        case ASN_OCTET_STR:
        case ASN_BIT_STR:
        case ASN_IPADDRESS:
        case ASN_OPAQUE:
            vb.set_bytes(type, v->val.string, v->val.string ? v->val_len : 0);
            break;
        case ASN_OBJECT_ID:
            if (v->val.objid) {
                // val_len counts bytes, so 80 bytes of 8-byte elements make 10 sub-identifiers.
                const size_t n = std::min<size_t>(v->val_len / sizeof(oid), MAX_OID_LEN);
                vb.set_object(Oid(std::vector<uint32_t>(v->val.objid, v->val.objid + n)));
            } else {
                vb.set_object(Oid());
            }
            break;
        // Takes in nulls and the SNMPv2 exceptions such as noSuchObject, which have no value; the
        // type is kept so that a reader can tell them apart.
        default:
            vb.set_null(type);
            break;
        }
        vbs.push_back(std::move(vb));
    }
    out.set_vbs(std::move(vbs));
}

int decodeMessage(const uint8_t* data, size_t size, Message& out) {
    initialise();
    netsnmp_session session;
    snmp_sess_init(&session);
    // With the default version the parser takes the version from the message instead of imposing
    // the session's.
    session.version = SNMP_DEFAULT_VERSION;
    netsnmp_pdu* pdu = snmp_pdu_create(0);
    // snmp_parse wants a writable buffer, so it gets a copy and the caller's bytes stay unchanged.
    std::vector<uint8_t> copy(data, data + size);
    const int parsed = snmp_parse(nullptr, &session, pdu, copy.data(), copy.size());
    int status = statusOfError(parsed);
    // Only a successful parse writes to out; after a failure it is as the caller passed it.
    if (parsed == SNMPERR_SUCCESS) {
        status = SNMP_CLASS_SUCCESS;
        fromNetSnmp(*pdu, out.pdu);
        out.pdu.set_request_id(static_cast<int32_t>(pdu->reqid));
        out.pdu.set_message_id(static_cast<int32_t>(pdu->msgid));
        out.version = pdu->version == SNMP_VERSION_3    ? version3
                      : pdu->version == SNMP_VERSION_2c ? version2c
                                                        : version1;
        if (pdu->community)
            out.community = OctetStr(pdu->community, pdu->community_len);
        if (pdu->securityEngineID)
            out.engineId = OctetStr(pdu->securityEngineID, pdu->securityEngineIDLen);
        if (pdu->securityName)
            out.securityName.assign(pdu->securityName, pdu->securityNameLen);
        out.securityModel = pdu->securityModel;
    }
    snmp_free_pdu(pdu);
    return status;
}

int encodeGet(const Pdu& pdu, const OctetStr& community, snmp_version version, std::vector<uint8_t>& out) {
    initialise();
    netsnmp_session session;
    snmp_sess_init(&session);
    // Any version other than version1 is encoded as SNMPv2c.
    session.version = version == version1 ? SNMP_VERSION_1 : SNMP_VERSION_2c;
    netsnmp_pdu* request = snmp_pdu_create(SNMP_MSG_GET);
    request->version = session.version;
    request->reqid = pdu.get_request_id();
    // snmp_free_pdu releases this buffer with free, hence malloc. An empty community still asks
    // for one byte, since malloc(0) may return null.
    request->community = static_cast<u_char*>(std::malloc(community.len() ? community.len() : 1));
    if (community.len())
        std::memcpy(request->community, community.data(), community.len());
    request->community_len = community.len();
    for (const Vb& vb : pdu.vbs()) {
        std::vector<oid> name(vb.get_oid().ids().begin(), vb.get_oid().ids().end());
        snmp_add_null_var(request, name.data(), name.size());
    }
    size_t capacity = 4096;
    size_t length = 0;
    auto* packet = static_cast<u_char*>(std::malloc(capacity));
    const int built = snmp_build(&packet, &capacity, &length, &session, request);
    int status = SNMP_CLASS_ERROR;
    if (built == SNMPERR_SUCCESS && length <= capacity) {
        // snmp_build may enlarge and move the buffer, so packet and capacity are passed by
        // address. With reverse encoding the message is the last length bytes: capacity 4096 and
        // length 40 give bytes 4056 to 4095.
        out.assign(packet + capacity - length, packet + capacity);
        status = SNMP_CLASS_SUCCESS;
    }
    std::free(packet);
    snmp_free_pdu(request);
    return status;
}

} // namespace SnmpLayer::NetSnmpModule
