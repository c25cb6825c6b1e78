// The rules of a folder's package archives loaded into one feature-rules engine, with the names
// of the plug-ins found and of those enabled by default.
#pragma once
#include "core/File.h"
#include "core/SmartPtr.h"
#include "properties/Engine.h"

#include <list>
#include <string>

class TesselSession;

namespace Qvist {

struct PackageRulesRequest {
    // Appended to: the plug-ins enabled by default and every plug-in found.
    std::list<std::string>& enabled;
    std::list<std::string>& all;
    // No range test when empty.
    std::string driverVersion;
    // Every plug-in's "pluginrules" when set; else the "rulefile" of the plug-ins that are on.
    bool allPlugins = false;
    // The manifest is the entry `prefix` + "plugins.info".
    std::string prefix;
    // Where rules files are extracted to.
    File rulesFolder;
};

// Loads the rules of one archive into `engine` (made when empty) and returns it; a missing
// archive adds nothing. A plug-in outside its supported driver range ends the loading with
// "Failed customisation", after the plug-ins before it.
SmartPtr<State::Engine> loadPackageRules(SmartPtr<State::Engine> engine, const File& archive,
                                         const PackageRulesRequest& request);

// loadPackageRules for every ".zip" of the folder, in the order "RESOLVER.stat" lists them.
SmartPtr<State::Engine> loadFolderRules(SmartPtr<State::Engine> engine, TesselSession& session,
                                        const std::string& folder, const PackageRulesRequest& request);

// An empty engine of no logger.
SmartPtr<State::Engine> newRulesEngine();

} // namespace Qvist
