// The user-based security model's users of the process: each user's protocols and pass
// phrases, and the keys localised from them for each agent engine. A key is localised once per
// user, pass phrases and engine (the hashing takes milliseconds), never per request. Pass
// phrases and keys stay in memory; nothing here logs them.
#pragma once
#include "snmp/OctetStr.h"

#include <map>
#include <string>
#include <tuple>

class USM {
public:
    USM() = default;
    ~USM();
    USM(const USM&) = delete;
    USM& operator=(const USM&) = delete;

    // Adds the user or replaces its protocols and pass phrases; SNMP_CLASS_SUCCESS, or
    // SNMP_CLASS_INVALID for an unknown protocol number.
    int add_usm_user(const std::string& name, int authProtocol, int privProtocol,
                     const std::string& authPassword, const std::string& privPassword);
    // Forgets what is known of an engine (its time and the users' entries for it), so time
    // synchronisation starts afresh; keys already localised for it are kept.
    int remove_engine_id(const OctetStr& engineId);

    // For the session layer, under its lock: makes the user's localised keys for the engine the
    // ones requests use. SNMP_CLASS_SUCCESS, or SNMPv3_USM_UNKNOWN_SECURITY_NAME for a user never
    // added.
    int prepareUser(const OctetStr& engineId, const std::string& name);
    // How many key localisations ran (each pass phrase counts once).
    int localisations() const { return localisations_; }

private:
    struct User {
        int authProtocol = 1;
        int privProtocol = 1;
        std::string authPassword;
        std::string privPassword;
        friend bool operator==(const User&, const User&) = default;
    };
    struct Keys {
        User user;
        std::string authKey;
        std::string privKey;
    };
    void installUser(const OctetStr& engineId, const std::string& name, const Keys& keys);
    void dropEngine(const OctetStr& engineId);

    std::map<std::string, User> users_;
    // By engine ID (its bytes) and user name.
    std::map<std::tuple<std::string, std::string>, Keys> localised_;
    int localisations_ = 0;
};
