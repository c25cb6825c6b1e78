/*
 * Guards the table of library calls with one process-wide mutex and translates library errors and
 * reports into the layer's status codes. Decoding and encoding take the lock here and forward to
 * netSnmp(), while initialise expects its caller to hold it already. The same lock also protects
 * the table of engine IDs kept by address.
 */
#include "snmp/NetSnmp.h"

#include "qvplatform/Immortal.h"
#include "snmp/NetSnmpCalls.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <map>
#include <string>

namespace SnmpLayer {
namespace {

// One row pairs a library error with its status; several errors may share a status, but the first
// row matching an error wins.
struct ErrorRow {
    int error;
    int status;
};

// The one table from net-snmp's errors to the layer's status codes.
constexpr ErrorRow kErrors[] = {
    {SNMPERR_TIMEOUT, SNMP_CLASS_TIMEOUT},
    {SNMPERR_BAD_SENDTO, SNMP_CLASS_TL_FAILED},
    {SNMPERR_BAD_RECVFROM, SNMP_CLASS_TL_FAILED},
    {SNMPERR_BAD_ADDRESS, SNMP_CLASS_TL_FAILED},
    {SNMPERR_BAD_SESSION, SNMP_CLASS_TL_FAILED},
    {SNMPERR_TRANSPORT_NO_CONFIG, SNMP_CLASS_TL_FAILED},
    {SNMPERR_TRANSPORT_CONFIG_ERROR, SNMP_CLASS_TL_FAILED},
    {SNMPERR_UNKNOWN_USER_NAME, SNMPv3_USM_UNKNOWN_SECURITY_NAME},
    {SNMPERR_USM_UNKNOWNSECURITYNAME, SNMPv3_USM_UNKNOWN_SECURITY_NAME},
    {SNMPERR_AUTHENTICATION_FAILURE, SNMP_ERROR_AUTH_ERR},
    {SNMPERR_USM_AUTHENTICATIONFAILURE, SNMP_ERROR_AUTH_ERR},
};

// usmStatsUnknownUserNames.0: the agent does not know the user.
const Oid kUnknownUserReport("1.3.6.1.6.3.15.1.1.3.0");

} // namespace

std::mutex& lock() {
    static QvPlatform::Immortal<std::mutex> theLock;
    return theLock.get();
}

void initialise() {
    // Taking lock() here would deadlock, since the caller already holds this non-recursive mutex.
    netSnmp().initialise();
}

int statusOfError(int netsnmpError) {
    for (const ErrorRow& row : kErrors)
        if (row.error == netsnmpError)
            return row.status;
    // Errors without a row end here.
    return SNMP_CLASS_ERROR;
}

int statusOfReport(const Pdu& report) {
    // The count is tested first so that a report without bindings is never indexed.
    if (report.get_vb_count() > 0 && report.get_vb(0).get_oid() == kUnknownUserReport)
        return SNMPv3_USM_UNKNOWN_SECURITY_NAME;
    return SNMP_CLASS_SUCCESS;
}

int decodeAnswer(const uint8_t* data, size_t size, Pdu& out) {
    Message message;
    // decodeMessage takes the lock itself, so it must not be held here. `out` is left untouched
    // when decoding fails.
    const int status = decodeMessage(data, size, message);
    if (status == SNMP_CLASS_SUCCESS)
        out = message.pdu;
    return status;
}

int decodeMessage(const uint8_t* data, size_t size, Message& out) {
    std::lock_guard<std::mutex> hold(lock());
    return netSnmp().decodeMessage(data, size, out);
}

int encodeGet(const Pdu& pdu, const OctetStr& community, snmp_version version, std::vector<uint8_t>& out) {
    // SNMPv3 is refused because this call carries a community and no user; both checks run before
    // the lock is taken.
    if (version == version3 || !pdu.valid())
        return SNMP_CLASS_ERROR;
    std::lock_guard<std::mutex> hold(lock());
    return netSnmp().encodeGet(pdu, community, version, out);
}

namespace {
// Callers must hold lock() for as long as they use the returned reference.
std::map<std::string, OctetStr>& engineIds() {
    static QvPlatform::Immortal<std::map<std::string, OctetStr>> table;
    return table.get();
}
} // namespace

void rememberEngineId(const std::string& address, const OctetStr& engineId) {
    std::lock_guard<std::mutex> hold(lock());
    // A later engine ID for the same address replaces the earlier one.
    engineIds()[address] = engineId;
}

OctetStr knownEngineId(const std::string& address) {
    std::lock_guard<std::mutex> hold(lock());
    auto it = engineIds().find(address);
    // The result is copied while the lock is still held, so a later update cannot disturb it.
    return it == engineIds().end() ? OctetStr() : it->second;
}

} // namespace SnmpLayer
