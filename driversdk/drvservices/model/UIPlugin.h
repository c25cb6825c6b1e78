// The bases of the driver's UI plug-ins: a name and a constraint made from it, empty defaults
// for the optional operations, and slots that owned connections disconnect when the plug-in
// goes.
#pragma once
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "host/IPlugin.h"
#include "host/PluginConstraint.h"
#include "properties/PropertyManager.h"
#include "services/Library.h"

#include <string>

namespace Qvist {

class UIPlugin : public IPlugin, public SignalTarget {
public:
    UIPlugin(Host& host, const std::string& name, PropertyManager& settings,
             SmartPtr<Services::Library> library);
    // Named "NoName".
    UIPlugin(Host& host, PropertyManager& settings, SmartPtr<Services::Library> library);

    void configureUI(SmartPtr<XUL::GUI>) override {}
    bool rootlessActivation() override { return false; }
    std::string getName() const override { return name; }
    PluginConstraint& getConstraint() override { return constraint; }
    const PluginConstraint& getConstraint() const override { return constraint; }

private:
    std::string name;
    PluginConstraint constraint;
};

} // namespace Qvist
