// What the UI host's set-defaults, import and export signals carry.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "properties/PropertyManager.h"
#include "properties/Transition.h"

#include <string>
#include <vector>

namespace Qvist {

// A copy refers to the same features, defaults and transition, so a slot's changes to the
// transition reach the host.
class SetDefaultsEventArg : public RefCount {
public:
    SetDefaultsEventArg(std::vector<std::string>& features, PropertyManager& defaults,
                        SmartPtr<State::Transition> transition)
        : features(features), defaults(defaults), transition(std::move(transition)) {}

    std::vector<std::string>& features;
    PropertyManager& defaults;
    SmartPtr<State::Transition> transition;
};

class ImportExportEventArg : public RefCount {
public:
    explicit ImportExportEventArg(std::wstring path) : path(std::move(path)) {}
    std::wstring getPath() const { return path; }

private:
    std::wstring path;
};

} // namespace Qvist
