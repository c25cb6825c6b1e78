// Interfaces the package downloader registers whose methods it does not call yet: they are made
// with their options and serve nothing.
#include "tessel/ITessel.h"
#include "tessel/TesselModule.h"

namespace TesselBus {

namespace {

class RegisteredOnly : public ITessel {
public:
    explicit RegisteredOnly(const TesselCore::json&) {}
};

void fill(TesselMeta::MetaClass& cls) {
    cls.constructorWithOptions<RegisteredOnly>();
}

const TesselMeta::ClassRegistration moduleLoader("ModuleLoader", fill);
const TesselMeta::ClassRegistration scriptRunner("ScriptRunner", fill);
const TesselMeta::ClassRegistration drop("Drop", fill);

} // namespace

} // namespace TesselBus
