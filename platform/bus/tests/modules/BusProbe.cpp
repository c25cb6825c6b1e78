// A bus module for the core's tests: "BusProbe" answers, raises events and calls back into the
// session it was made in.
#include "tessel/ITessel.h"
#include "tessel/TesselManager.h"
#include "tessel/TesselModule.h"

#include <stdexcept>

namespace {

using TesselCore::json;

class BusProbe : public ITessel {
public:
    explicit BusProbe(const json& options) : options_(options) {}

    json Options() { return options_; }
    json Join(const json& a, const json& b) { return a.asString() + b.asString(); }
    // Raises the event with the payload on the session, then answers "raised".
    json Raise(const json& event, const json& payload) {
        session().jCall("EVENT.Emit", event, payload.stringify(false, 0, 0));
        return "raised";
    }
    // Calls another method of the session and answers its result.
    json Forward(const json& method, const json& argument) {
        return session().jCall(method.asString(), argument);
    }
    json Fail(const json& message) { throw std::runtime_error(message.asString()); }

private:
    json options_;

    TesselSession& session() {
        return TesselManager::getInstance().session(options_["sessionId"].asString());
    }
};

void fill(TesselMeta::MetaClass& cls) {
    cls.constructorWithOptions<BusProbe>()
        .method("Options", &BusProbe::Options)
        .method("Join", &BusProbe::Join)
        .method("Raise", &BusProbe::Raise)
        .method("Forward", &BusProbe::Forward)
        .method("Fail", &BusProbe::Fail);
}

const TesselMeta::ClassRegistration registration("BusProbe", fill);

} // namespace

TESSEL_MODULE_EXPORT(BusProbe);
