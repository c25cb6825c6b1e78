/*
 * Keeps the SNMPv3 users with their pass phrases and, per engine and user, the keys derived from
 * them, and installs those keys in net-snmp. add_usm_user only records a user; the hashing waits
 * until prepareUser is called with an engine ID. Each set of keys carries a copy of the user it
 * was made from, and comparing that copy with the current user shows when it is out of date. The
 * session layer's lock guards the maps: the public methods that change users or engines take it,
 * while prepareUser and the private helpers expect it to be held.
 */
#include "snmp/USM.h"

#include "snmp/NetSnmp.h"
#include "snmp/NetSnmpCalls.h"
#include "snmp/SnmpDefs.h"

#include <cstring>
#include <set>

USM::~USM() {
    std::lock_guard<std::mutex> hold(SnmpLayer::lock());
    // Gathered into a set because an engine has one entry per user, and dropEngine already handles
    // all the users of an engine in one call.
    std::set<std::string> engines;
    for (const auto& [entry, keys] : localised_)
        engines.insert(std::get<0>(entry));
    for (const std::string& engine : engines)
        dropEngine(OctetStr(engine));
    // The derived keys are overwritten before their memory is released; explicit_bzero is a call
    // the compiler may not optimise away.
    for (auto& [entry, keys] : localised_) {
        explicit_bzero(keys.authKey.data(), keys.authKey.size());
        explicit_bzero(keys.privKey.data(), keys.privKey.size());
    }
}

int USM::add_usm_user(const std::string& name, int auth, int priv, const std::string& authPassword,
                      const std::string& privPassword) {
    // Checked before users_[name] can create an entry, so a refused call leaves no half-made user
    // behind.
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

// Walks the localised entries to find the users net-snmp may hold for this engine, but leaves the
// entries in place. The next prepareUser can then install the same keys again without hashing.
void USM::dropEngine(const OctetStr& engineId) {
    if (engineId.len() == 0)
        return;
    const SnmpLayer::NetSnmpCalls& netSnmp = SnmpLayer::netSnmp();
    for (const auto& [entry, keys] : localised_)
        if (std::get<0>(entry) == engineId.str())
            netSnmp.removeUser(engineId, std::get<1>(entry));
    netSnmp.forgetEngineTime(engineId);
}

int USM::prepareUser(const OctetStr& engineId, const std::string& name) {
    auto user = users_.find(name);
    if (user == users_.end())
        return SNMPv3_USM_UNKNOWN_SECURITY_NAME;
    // Before discovery there is no engine to localise for; knowing the user is enough at this
    // point.
    if (engineId.len() == 0)
        return SNMP_CLASS_SUCCESS;
    Keys& keys = localised_[{engineId.str(), name}];
    // Stale when the user has changed since the keys were made, or when a pass phrase exists but
    // no authentication key does. The second test also makes a later call try again if localising
    // gave an empty key.
    const bool fresh =
        keys.user != user->second || (keys.authKey.empty() && !user->second.authPassword.empty());
    if (fresh) {
        keys.user = user->second;
        const SnmpLayer::NetSnmpCalls& netSnmp = SnmpLayer::netSnmp();
        keys.authKey = netSnmp.localiseKey(keys.user.authProtocol, keys.user.authPassword, engineId);
        // The privacy key is localised with the authentication protocol too: SNMPv3 derives both
        // keys with that protocol's hash.
        keys.privKey = netSnmp.localiseKey(keys.user.authProtocol, keys.user.privPassword, engineId);
        localisations_ += !keys.user.authPassword.empty();
        localisations_ += !keys.user.privPassword.empty();
    }
    // Done on each call, even with unchanged keys, because remove_engine_id may have taken the
    // user out of net-snmp in the meantime.
    installUser(engineId, name, keys);
    return SNMP_CLASS_SUCCESS;
}

// net-snmp's own entry for the user at the engine, made to hold exactly these keys.
void USM::installUser(const OctetStr& engineId, const std::string& name, const Keys& keys) {
    // Without a privacy key the user is installed with no privacy protocol, whatever protocol was
    // configured.
    SnmpLayer::netSnmp().installUser(engineId, name, keys.user.authProtocol,
                                     keys.privKey.empty() ? SNMP_PRIVPROTOCOL_NONE : keys.user.privProtocol,
                                     keys.authKey, keys.privKey);
}
