/*
 * Manages net-snmp's process-wide table of USM users: derives keys from passwords, installs or
 * updates users, and drops users and remembered engine times. An entry is found by engine ID and
 * name together, so the same name can exist once for each engine. None of the functions takes a
 * lock itself.
 */
#include "snmp/netsnmp/NetSnmpModule.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <cstdlib>
#include <cstring>

namespace SnmpLayer::NetSnmpModule {

namespace {

// Points into net-snmp's constant arrays, so it owns nothing and must not be freed.
struct Protocol {
    const oid* id;
    size_t length;
};

Protocol authProtocol(int code) {
    switch (code) {
    case SNMP_AUTHPROTOCOL_HMACMD5:
        return {usmHMACMD5AuthProtocol, USM_AUTH_PROTO_MD5_LEN};
    case SNMP_AUTHPROTOCOL_HMACSHA:
        return {usmHMACSHA1AuthProtocol, USM_AUTH_PROTO_SHA_LEN};
    // An unknown code selects no authentication instead of reporting an error; privProtocol treats
    // its codes the same way.
    default:
        return {usmNoAuthProtocol, USM_AUTH_PROTO_NOAUTH_LEN};
    }
}

Protocol privProtocol(int code) {
    switch (code) {
    case SNMP_PRIVPROTOCOL_DES:
        return {usmDESPrivProtocol, USM_PRIV_PROTO_DES_LEN};
    case SNMP_PRIVPROTOCOL_AES128:
        return {usmAESPrivProtocol, USM_PRIV_PROTO_AES_LEN};
    default:
        return {usmNoPrivProtocol, USM_PRIV_PROTO_NOPRIV_LEN};
    }
}

// The old key is wiped before its memory is released; explicit_bzero is used because a plain
// memset before free may be optimised away. An empty value leaves a null field of length 0.
void setBytes(u_char*& field, size_t& length, const std::string& value) {
    if (field) {
        explicit_bzero(field, length);
        std::free(field);
    }
    field = value.empty() ? nullptr : static_cast<u_char*>(std::malloc(value.size()));
    if (field)
        std::memcpy(field, value.data(), value.size());
    length = value.size();
}

void setProtocol(oid*& field, size_t& length, const Protocol& protocol) {
    std::free(field);
    // The constant identifier is duplicated because the entry frees its own copy, here and in
    // usm_free_user.
    field = snmp_duplicate_objid(protocol.id, protocol.length);
    length = protocol.length;
}

} // namespace

std::string localiseKey(int auth, const std::string& password, const OctetStr& engineId) {
    // An empty result means that there is no key, either because an input is missing or because a
    // derivation step below failed.
    if (auth == SNMP_AUTHPROTOCOL_NONE || password.empty() || engineId.len() == 0)
        return {};
    const Protocol hash = authProtocol(auth);
    u_char ku[USM_AUTH_KU_LEN];
    size_t kuLength = sizeof ku;
    // The password is first turned into Ku, which does not depend on the engine. The second step
    // mixes in the engine ID, so one password gives a different key for each engine.
    if (generate_Ku(hash.id, static_cast<u_int>(hash.length),
                    reinterpret_cast<const u_char*>(password.data()), password.size(), ku,
                    &kuLength) != SNMPERR_SUCCESS)
        return {};
    u_char kul[USM_AUTH_KU_LEN];
    size_t kulLength = sizeof kul;
    const int status = generate_kul(hash.id, static_cast<u_int>(hash.length), engineId.data(), engineId.len(),
                                    ku, kuLength, kul, &kulLength);
    std::string key = status == SNMPERR_SUCCESS ? std::string(reinterpret_cast<char*>(kul), kulLength) : "";
    // The stack buffers are wiped once the string holds its own copy.
    explicit_bzero(ku, sizeof ku);
    explicit_bzero(kul, sizeof kul);
    return key;
}

void installUser(const OctetStr& engineId, const std::string& name, int auth, int priv,
                 const std::string& authKey, const std::string& privKey) {
    usmUser* entry = usm_get_user(engineId.data(), engineId.len(), name.c_str());
    // Lengths are compared first, so memcmp stays within the stored key, and the empty checks keep
    // null pointers away from it.
    if (entry && entry->authKeyLen == authKey.size() && entry->privKeyLen == privKey.size() &&
        (authKey.empty() || std::memcmp(entry->authKey, authKey.data(), authKey.size()) == 0) &&
        (privKey.empty() || std::memcmp(entry->privKey, privKey.data(), privKey.size()) == 0))
        return;
    // Name and engine ID are filled in before usm_add_user, which uses them to place the entry in
    // its ordered list.
    if (!entry) {
        entry = usm_create_user();
        entry->name = strdup(name.c_str());
        entry->secName = strdup(name.c_str());
        entry->engineID = static_cast<u_char*>(std::malloc(engineId.len()));
        std::memcpy(entry->engineID, engineId.data(), engineId.len());
        entry->engineIDLen = engineId.len();
        usm_add_user(entry);
    }
    setProtocol(entry->authProtocol, entry->authProtocolLen, authProtocol(auth));
    setProtocol(entry->privProtocol, entry->privProtocolLen, privProtocol(priv));
    setBytes(entry->authKey, entry->authKeyLen, authKey);
    setBytes(entry->privKey, entry->privKeyLen, privKey);
}

void removeUser(const OctetStr& engineId, const std::string& name) {
    if (usmUser* user = usm_get_user(engineId.data(), engineId.len(), name.c_str())) {
        // Removing only unlinks the entry; its memory is released by the second call.
        usm_remove_user(user);
        usm_free_user(user);
    }
}

void forgetEngineTime(const OctetStr& engineId) {
    // Drops the boot count and time held for the engine, so they have to be learned again.
    free_enginetime(const_cast<u_char*>(engineId.data()), engineId.len());
}

} // namespace SnmpLayer::NetSnmpModule
