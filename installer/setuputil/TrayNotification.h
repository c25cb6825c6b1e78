// Shows a message in the notification area: the tray program and its icon are taken from the
// bootstrapper's temporary folder into the local data folder, and the program is started with
// the title, the message, the icon's path and the icon's GUID.
#pragma once
#include "tessel/Json.h"
#include "tessel/TesselSession.h"

namespace Tessel {

// True once the program is started, or when there is no program to start. A title or message
// holding a double quote or a control character fails with TesselException before anything is
// done, as the values must reach the program whole.
TesselCore::json displayNotification(TesselSession& session, const TesselCore::json& title,
                                     const TesselCore::json& message);

} // namespace Tessel
