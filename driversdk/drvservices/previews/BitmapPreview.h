// The layered settings preview picture of a property page, kept up to date from the model. This
// build draws no preview: `setup` builds nothing.
#pragma once
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"

#include <string>

namespace Qvist {

class UIHost;
namespace XUL {
class GUI;
}

class BitmapPreview : public SignalTarget {
public:
    BitmapPreview() = default;
    ~BitmapPreview() override = default;

    // Builds the picture into the container `containerId` of `gui`.
    void setup(UIHost& host, SmartPtr<XUL::GUI> gui, const std::string& containerId) {}
};

} // namespace Qvist
