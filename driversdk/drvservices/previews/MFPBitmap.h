// The device picture of a GUI (drawers, feeders, finisher, inserter, paper labels), kept up to
// date from the model. This build draws no device picture: `setup` builds nothing.
#pragma once
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"

namespace Qvist {

class UIHost;
namespace XUL {
class GUI;
}

class MFPBitmap : public SignalTarget {
public:
    MFPBitmap() = default;
    ~MFPBitmap() override = default;

    void setup(UIHost& host, SmartPtr<XUL::GUI> gui) {}
};

} // namespace Qvist
