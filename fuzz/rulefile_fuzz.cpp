// Rule files from downloaded plug-in packages, loaded into the rule engine and used: any bytes
// either load or are refused with a DatabaseException that leaves no rules behind, and the
// queries and transitions over what loaded neither crash nor throw anything else.
#include "db/Database.h"
#include "properties/BasicState.h"
#include "properties/Engine.h"
#include "services/logger/NullLogger.h"
#include "testing/PlatformRoot.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace Qvist;
using namespace Qvist::State;

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

const std::string& filePath() {
    // In a private platform root for the run, removed at the end.
    static QvTesting::PlatformRoot root;
    static const std::string path = root.path() + "/rules.db";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = filePath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    SmartPtr<Engine> engine(new Engine("fuzz", SmartPtr<Services::Logger>(new Services::NullLogger)));
    try {
        engine->loadRules(path, "fuzz", "1");
    } catch (const Db::DatabaseException&) {
        check(engine->getAllFeatures().empty());
        check(!engine->pluginLoaded("fuzz", "1"));
        return 0;
    }
    try {
        SmartPtr<Transition> initial = engine->getInitialState();
        std::vector<std::string> detail;
        engine->getAllFeatureDetail(detail);
        check(detail.size() % 4 == 0);
        SmartPtr<BasicState> state(new BasicState);
        state->apply(initial);
        int tried = 0;
        for (const std::string& feature : engine->getAllFeatures()) {
            if (++tried > 8)
                break;
            for (const std::string& option : engine->getOptions(feature)) {
                SmartPtr<Transition> change(new Transition(feature, PropertyValue(option)));
                engine->doTransition(state, change, tried % 2 == 0);
                break;
            }
        }
    } catch (const Db::DatabaseException&) {
        // A file whose rows have types the queries cannot use fails here, reported as such.
    }
    return 0;
}
