// Interfaces served on a bus session as an installer's host serves them: each by its type name
// under its alias, with the session's own name as options["sessionId"].
#pragma once
#include "tessel/TesselManager.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace QvTesting {

inline void addInterfaces(const std::string& session,
                          std::initializer_list<std::pair<const char*, const char*>> typesAndAliases) {
    for (auto [type, alias] : typesAndAliases) {
        TesselCore::json options = TesselCore::json::object();
        options["alias"] = alias;
        options["sessionId"] = session;
        TesselManager::getInstance().session(session).jCall("TESSEL.addInterface", type, options);
    }
}

} // namespace QvTesting
