// What the bus's host-side interfaces share: the session named by their options, whose tables
// (TesselControl::setSessionValue) they answer from.
#pragma once
#include "tessel/Json.h"

#include <string>

namespace TesselBus {

// options["sessionId"] as text, or the empty text.
std::string sessionOf(const TesselCore::json& options);

} // namespace TesselBus
