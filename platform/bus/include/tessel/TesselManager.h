// The process's one bus manager: its sessions by name and the module libraries it loaded.
#pragma once
#include "tessel/TesselSession.h"

#include <string>

class TesselManager {
public:
    static TesselManager& getInstance();

    // The session of that name, made on first use; it lives as long as the process.
    TesselSession& session(const std::string& name);

    // Loads the module library "<name>.dll" from the module folder (beside the bus library
    // unless the test control chose another); its class registers itself. Loading a loaded
    // module again does nothing. Throws TesselException when the library cannot be loaded.
    void loadModule(const std::string& name);
    // Unloads it, which removes its class: no new interface of it can be made. An interface
    // already served keeps the library loaded until it is unregistered.
    void unloadModule(const std::string& name);

private:
    TesselManager() = default;
};
