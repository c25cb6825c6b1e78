// The driver-side plug-in host: a plug-in host that is never headless and has no rule engine.
#pragma once
#include "core/SmartPtr.h"
#include "host/Host.h"
#include "properties/Engine.h"
#include "properties/PropertyManager.h"

namespace Qvist {

class DrvHost : public Host {
public:
    explicit DrvHost(SmartPtr<Services::Logger> logger);
    ~DrvHost() override;

    // The host's own init stays callable beside the one below.
    using Host::init;
    // Does nothing and answers false.
    bool init(PropertyManager& configuration);
    // Always empty.
    SmartPtr<State::Engine> getEngine() { return engine_; }

private:
    SmartPtr<State::Engine> engine_;
};

} // namespace Qvist
