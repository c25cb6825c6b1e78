#include "snmp/USM.h"

#include "snmp/NetSnmp.h"
#include "snmp/SnmpDefs.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <cstdlib>
#include <set>
#include <cstring>

namespace {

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

// The key localised for an engine from a pass phrase (RFC 3414, A.2), with the user's
// authentication hash; empty without a pass phrase or hash.
std::string localise(int auth, const std::string& password, const OctetStr& engineId) {
    if (auth == SNMP_AUTHPROTOCOL_NONE || password.empty() || engineId.len() == 0)
        return {};
    const Protocol hash = authProtocol(auth);
    u_char ku[USM_AUTH_KU_LEN];
    size_t kuLength = sizeof ku;
    if (generate_Ku(hash.id, static_cast<u_int>(hash.length),
                    reinterpret_cast<const u_char*>(password.data()), password.size(), ku,
                    &kuLength) != SNMPERR_SUCCESS)
        return {};
    u_char kul[USM_AUTH_KU_LEN];
    size_t kulLength = sizeof kul;
    const int status = generate_kul(hash.id, static_cast<u_int>(hash.length), engineId.data(), engineId.len(),
                                    ku, kuLength, kul, &kulLength);
    std::string key = status == SNMPERR_SUCCESS ? std::string(reinterpret_cast<char*>(kul), kulLength) : "";
    explicit_bzero(ku, sizeof ku);
    explicit_bzero(kul, sizeof kul);
    return key;
}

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
    field = snmp_duplicate_objid(protocol.id, protocol.length);
    length = protocol.length;
}

} // namespace

USM::~USM() {
    std::lock_guard<std::mutex> hold(SnmpLayer::lock());
    std::set<std::string> engines;
    for (const auto& [entry, keys] : localised_)
        engines.insert(std::get<0>(entry));
    for (const std::string& engine : engines)
        dropEngine(OctetStr(engine));
    for (auto& [entry, keys] : localised_) {
        explicit_bzero(keys.authKey.data(), keys.authKey.size());
        explicit_bzero(keys.privKey.data(), keys.privKey.size());
    }
}

int USM::add_usm_user(const std::string& name, int auth, int priv, const std::string& authPassword,
                      const std::string& privPassword) {
    if (auth < SNMP_AUTHPROTOCOL_NONE || auth > SNMP_AUTHPROTOCOL_HMACSHA ||
        (priv != SNMP_PRIVPROTOCOL_NONE && priv != SNMP_PRIVPROTOCOL_DES && priv != SNMP_PRIVPROTOCOL_AES128))
        return SNMP_CLASS_INVALID;
    std::lock_guard<std::mutex> hold(SnmpLayer::lock());
    User& user = users_[name];
    // Sessions add their user before each request: an unchanged user is left as it is.
    if (user.authProtocol != auth || user.privProtocol != priv || user.authPassword != authPassword ||
        user.privPassword != privPassword)
        user = User{auth, priv, authPassword, privPassword};
    return SNMP_CLASS_SUCCESS;
}

int USM::remove_engine_id(const OctetStr& engineId) {
    std::lock_guard<std::mutex> hold(SnmpLayer::lock());
    SnmpLayer::initialise();
    dropEngine(engineId);
    return SNMP_CLASS_SUCCESS;
}

void USM::dropEngine(const OctetStr& engineId) {
    if (engineId.len() == 0)
        return;
    for (const auto& [entry, keys] : localised_) {
        if (std::get<0>(entry) != engineId.str())
            continue;
        if (usmUser* user = usm_get_user(engineId.data(), engineId.len(), std::get<1>(entry).c_str())) {
            usm_remove_user(user);
            usm_free_user(user);
        }
    }
    free_enginetime(const_cast<u_char*>(engineId.data()), engineId.len());
}

int USM::prepareUser(const OctetStr& engineId, const std::string& name) {
    auto user = users_.find(name);
    if (user == users_.end())
        return SNMPv3_USM_UNKNOWN_SECURITY_NAME;
    if (engineId.len() == 0)
        return SNMP_CLASS_SUCCESS;
    Keys& keys = localised_[{engineId.str(), name}];
    const bool fresh =
        keys.user != user->second || (keys.authKey.empty() && !user->second.authPassword.empty());
    if (fresh) {
        keys.user = user->second;
        keys.authKey = localise(keys.user.authProtocol, keys.user.authPassword, engineId);
        keys.privKey = localise(keys.user.authProtocol, keys.user.privPassword, engineId);
        localisations_ += !keys.user.authPassword.empty();
        localisations_ += !keys.user.privPassword.empty();
    }
    installUser(engineId, name, keys);
    return SNMP_CLASS_SUCCESS;
}

// net-snmp's own entry for the user at the engine, made to hold exactly these keys.
void USM::installUser(const OctetStr& engineId, const std::string& name, const Keys& keys) {
    usmUser* entry = usm_get_user(engineId.data(), engineId.len(), name.c_str());
    if (entry && entry->authKeyLen == keys.authKey.size() && entry->privKeyLen == keys.privKey.size() &&
        (keys.authKey.empty() ||
         std::memcmp(entry->authKey, keys.authKey.data(), keys.authKey.size()) == 0) &&
        (keys.privKey.empty() || std::memcmp(entry->privKey, keys.privKey.data(), keys.privKey.size()) == 0))
        return;
    if (!entry) {
        entry = usm_create_user();
        entry->name = strdup(name.c_str());
        entry->secName = strdup(name.c_str());
        entry->engineID = static_cast<u_char*>(std::malloc(engineId.len()));
        std::memcpy(entry->engineID, engineId.data(), engineId.len());
        entry->engineIDLen = engineId.len();
        usm_add_user(entry);
    }
    setProtocol(entry->authProtocol, entry->authProtocolLen, authProtocol(keys.user.authProtocol));
    setProtocol(entry->privProtocol, entry->privProtocolLen,
                privProtocol(keys.privKey.empty() ? SNMP_PRIVPROTOCOL_NONE : keys.user.privProtocol));
    setBytes(entry->authKey, entry->authKeyLen, keys.authKey);
    setBytes(entry->privKey, entry->privKeyLen, keys.privKey);
}
