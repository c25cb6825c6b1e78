/*
 * Reads the session name from an interface's options, treating malformed options like absent ones
 * instead of throwing.
 */
#include "HostTables.h"

namespace TesselBus {

std::string sessionOf(const TesselCore::json& options) {
    if (!options.isObject() || !options.containsKey("sessionId") || !options["sessionId"].isString())
        return std::string();
    return options["sessionId"].asString();
}

} // namespace TesselBus
