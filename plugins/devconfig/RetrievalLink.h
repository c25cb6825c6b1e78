// What the option retrieval, running on its own thread, has of the tab that started it: the
// device session, a copy of the configuration, the model's values as the user-interface thread
// last took them, and the two things only that thread may do (apply a transition to the
// printer's settings, warn the user), each of which returns once it is done there.
#pragma once
#include "core/SmartPtr.h"
#include "properties/PropertyManager.h"
#include "properties/Transition.h"

#include <map>
#include <string>

namespace Qvist {

class MFPStatus;
class UIHost;

// The model and host values the retrieval reads, taken on the user-interface thread.
struct RetrievalInputs {
    // Takes them from the host now.
    static RetrievalInputs take(UIHost& host);

    // The model's value of `feature` as text; empty for one not taken.
    std::string model(const std::string& feature) const;

    PropertyManager config;
    std::map<std::string, std::string> modelValues;
    // The initial device settings' "LocalDiscoveryIP", when they hold one.
    bool hasInitialDiscoveryAddress = false;
    std::string initialDiscoveryAddress;
};

class RetrievalLink {
public:
    virtual ~RetrievalLink() = default;

    virtual SmartPtr<MFPStatus> status() = 0;
    // The inputs as the last application left them.
    virtual RetrievalInputs inputs() = 0;
    virtual bool aborted() const = 0;
    // Has the transition applied with UIHost::doTransition's flags, then takes the inputs again.
    virtual void apply(SmartPtr<State::Transition> transition, bool includeNoOps, bool markChanged) = 0;
    // Shows the paper-size warning over the tab; returns when the user has dismissed it.
    virtual void warnPaperSize() = 0;
};

} // namespace Qvist
