// The bus's minizip interface ("TesselMiniZip"): entries of an archive written into a folder.
#include "ZipFiles.h"

#include "tessel/ITessel.h"
#include "tessel/TesselException.h"
#include "tessel/TesselModule.h"

#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

namespace TesselBus {

namespace {

using TesselCore::json;

std::string host(const json& location) {
    return QvPlatform::Paths::toHost(QvPlatform::fromUtf8(location.asString()));
}

class TesselMiniZip : public ITessel {
public:
    explicit TesselMiniZip(const json&) {}

    // `what`: one entry name or an array of them, each written under its own name below the
    // folder; a name that would land outside it fails before anything is written.
    json extractfiles(const json& what, const json& archive, const json& folder) {
        std::vector<std::string> names;
        if (what.isArray())
            for (const json& name : what.elements())
                names.push_back(name.asString());
        else
            names.push_back(what.asString());
        extractEntries(host(archive), names, host(folder));
        return json(true);
    }
};

void fill(TesselMeta::MetaClass& cls) {
    cls.constructorWithOptions<TesselMiniZip>().method("extractfiles", &TesselMiniZip::extractfiles);
}

const TesselMeta::ClassRegistration registration("TesselMiniZip", fill);

} // namespace

} // namespace TesselBus
