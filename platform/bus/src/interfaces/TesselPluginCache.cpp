// The plug-in cache ("TesselPluginCache", served as "PLUGINCACHE"): the metadata of the plug-ins
// the host of the session set (TesselControl::kPluginMetadata), and the application folder.
#include "BusState.h"
#include "HostTables.h"
#include "SchemeAddresses.h"

#include "tessel/ITessel.h"
#include "tessel/TesselControl.h"
#include "tessel/TesselModule.h"

namespace TesselBus {

namespace {

using TesselCore::json;

class TesselPluginCache : public ITessel {
public:
    explicit TesselPluginCache(const json& options) : session_(sessionOf(options)) {}

    // The plug-in's metadata; an empty object for a plug-in the cache does not hold.
    json getPluginMetadata(const json& plugin) {
        auto metadata = sessionValue(session_, TesselControl::kPluginMetadata, plugin.asString());
        return metadata ? *metadata : json::object();
    }

    // The application folder, a Windows path ending with a backslash.
    json AppDirPath() { return applicationFolder(session_); }

private:
    std::string session_;
};

void fill(TesselMeta::MetaClass& cls) {
    cls.constructorWithOptions<TesselPluginCache>()
        .method("getPluginMetadata", &TesselPluginCache::getPluginMetadata)
        .method("AppDirPath", &TesselPluginCache::AppDirPath);
}

const TesselMeta::ClassRegistration registration("TesselPluginCache", fill);

} // namespace

} // namespace TesselBus
