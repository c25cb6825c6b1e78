// The bus's minizip interface ("TesselMiniZip"): entries of an archive written into a folder.
#include "Locations.h"
#include "ZipFiles.h"

#include "tessel/ITessel.h"
#include "tessel/TesselException.h"
#include "tessel/TesselModule.h"

namespace TesselBus {

namespace {

using TesselCore::json;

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
        extractEntries(hostPath(archive.asString()), names, hostPath(folder.asString()));
        return json(true);
    }
};

void fill(TesselMeta::MetaClass& cls) {
    cls.constructorWithOptions<TesselMiniZip>().method("extractfiles", &TesselMiniZip::extractfiles);
}

const TesselMeta::ClassRegistration registration("TesselMiniZip", fill);

} // namespace

} // namespace TesselBus
