// The read-only view of the current settings that the state engine consults.
#pragma once
#include "core/RefCount.h"
#include "properties/PropertyValue.h"

#include <string>

namespace Qvist::State {

class State : public virtual RefCount {
public:
    State() = default;
    ~State() override = default;

    virtual PropertyValue getValue(std::string feature) = 0;
    virtual bool getEnabled(std::string feature, std::string option) = 0;
};

} // namespace Qvist::State
