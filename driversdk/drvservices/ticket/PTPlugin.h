// The print-ticket side of a UI plug-in: the print-schema fragment that names the driver
// settings it owns. A plug-in object that is also a PTPlugin is found by a checked cast.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"

namespace Qvist {

class PTPlugin : public virtual RefCount {
public:
    // The fragment's root; its "Feature", "Property" and "ScoredProperty" elements may carry
    // "mappedName", the driver setting they stand for.
    virtual SmartPtr<Dom::INode> getSchema() = 0;
};

} // namespace Qvist
