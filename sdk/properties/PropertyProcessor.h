// A walker over a set of changed properties: contexts are entered and left around their
// contents, and every property set or removed is reported with its name.
#pragma once
#include "properties/Property.h"

#include <string>

namespace Qvist {

class PropertyProcessor {
public:
    PropertyProcessor() = default;
    virtual ~PropertyProcessor() = default;

    virtual void enterContext(std::string name) = 0;
    virtual void exitContext() = 0;
    // A property set in the generation being reported.
    virtual void processProperty(std::string name, Property value) = 0;
    // A property erased since the last save that dated from before it.
    virtual void processRemovedProperty(std::string name, Property value) = 0;
};

} // namespace Qvist
