// The application configuration ("TesselAppConfig", served as "APPCONFIG"): the keys the host
// of the session set (TesselControl::kAppConfig).
#include "BusState.h"
#include "HostTables.h"

#include "tessel/ITessel.h"
#include "tessel/TesselControl.h"
#include "tessel/TesselException.h"
#include "tessel/TesselModule.h"

namespace TesselBus {

namespace {

using TesselCore::json;

class TesselAppConfig : public ITessel {
public:
    explicit TesselAppConfig(const json& options) : session_(sessionOf(options)) {}

    json exists(const json& key) {
        return sessionValue(session_, TesselControl::kAppConfig, key.asString()).has_value();
    }

    // The key's value; a key not set fails.
    json get(const json& key) {
        auto value = sessionValue(session_, TesselControl::kAppConfig, key.asString());
        if (!value)
            throw TesselException("APPCONFIG.get: no key \"" + key.asString() + "\"");
        return *value;
    }

private:
    std::string session_;
};

void fill(TesselMeta::MetaClass& cls) {
    cls.constructorWithOptions<TesselAppConfig>()
        .method("exists", &TesselAppConfig::exists)
        .method("get", &TesselAppConfig::get);
}

const TesselMeta::ClassRegistration registration("TesselAppConfig", fill);

} // namespace

} // namespace TesselBus
