// The listener of a package synchronisation: for each package record of the "PKG.Synchronized"
// event it installs, replaces or removes the printer's plug-ins, customisation, user data and
// driver upgrade, and records what changed for the run.
#pragma once
#include "tessel/JsonRpcEventClient.h"

#include <string>

class TesselSession;

namespace Qvist {

struct CallBack : public EventClientCB {
    CallBack(JsonRpcEventClient& client) : EventClientCB(client, "PKG.Synchronized") {}

    // Carries out each record in order; returns true. A bus error ends the event at its record
    // and reaches the raising call.
    bool onEvent(const std::string& eventName, const TesselCore::json& payload) override;

    TesselSession* session = nullptr;
    std::string userPath;
    std::string driverPrefix;
    std::string printerId;
    std::string printerName;
    bool pluginsChanged = false;
    bool customisationApplied = false;
    bool customisationRemoved = false;
    bool userDataSupport = false;
    // Where the package manager keeps the downloaded archives: every record's "ArchiveRoot".
    std::string cacheFolder;
    // The download service's address: a driver upgrade is installed only when it came over HTTPS
    // or from a local path.
    std::string serviceAddress;
};

} // namespace Qvist
