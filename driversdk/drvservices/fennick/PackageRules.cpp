#include "fennick/PackageRules.h"

#include "fennick/PluginManifest.h"
#include "fennick/VersionRange.h"

#include "core/Exception.h"
#include "core/TextConv.h"
#include "services/Archive.h"
#include "services/SafeName.h"
#include "services/logger/NullLogger.h"

#include "tessel/Json.h"
#include "tessel/TesselSession.h"

namespace Qvist {

namespace {

// A rules file is extracted under its own name, so it must be one plain name.
void checkRulesFileName(const std::string& name) {
    if (name.find_first_of("\\/") != std::string::npos || name == "." || !Services::isSafeNamePart(name))
        throw Exception("Exception", "Invalid rules file name \"" + name + "\"");
}

} // namespace

SmartPtr<State::Engine> newRulesEngine() {
    return SmartPtr<State::Engine>(
        new State::Engine(":memory:", SmartPtr<Services::Logger>(new Services::NullLogger)));
}

SmartPtr<State::Engine> loadPackageRules(SmartPtr<State::Engine> engine, const File& archive,
                                         const PackageRulesRequest& request) {
    if (!engine)
        engine = newRulesEngine();
    if (!archive.exists())
        return engine;
    const PluginManifest manifest(archive, request.prefix);
    Services::Archive zip(archive);
    bool loaded = false;
    for (const PluginManifestEntry& entry : manifest.entries()) {
        if (!request.driverVersion.empty() &&
            !versionInRange(request.driverVersion, entry.minimumDrvSupport, entry.maximumDrvSupport))
            throw Exception("Exception", "Failed customisation");
        request.all.push_back(entry.name);
        if (!request.allPlugins && !entry.alwayson && !entry.enabledByDefault)
            continue;
        if (entry.enabledByDefault)
            request.enabled.push_back(entry.name);
        const std::string& rules = request.allPlugins ? entry.pluginrules : entry.rulefile;
        if (rules.empty())
            continue;
        checkRulesFileName(rules);
        if (!loaded) {
            zip.load();
            loaded = true;
        }
        zip.extract(request.rulesFolder, rules);
        // Read through the in-memory file system, which takes Windows paths as the platform does.
        engine->loadRules("qv:" + narrow(std::wstring(request.rulesFolder / rules)), entry.name, entry.version);
    }
    return engine;
}

SmartPtr<State::Engine> loadFolderRules(SmartPtr<State::Engine> engine, TesselSession& session,
                                        const std::string& folder, const PackageRulesRequest& request) {
    const TesselCore::json listing = session.jCall("RESOLVER.stat", folder + "?listall=true");
    auto files = listing.find("Files");
    if (files == listing.end())
        return engine;
    for (const TesselCore::json& name : files.value().elements()) {
        if (!name.isString())
            continue;
        const File file(widen(name.asString()));
        if (file.ext() == L".zip")
            engine = loadPackageRules(engine, File(widen(folder)) / file, request);
    }
    return engine;
}

} // namespace Qvist
