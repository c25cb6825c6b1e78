// Empty room; its size comes from its minimum size and the layout.
#pragma once
#include "ui/components/base/Visible.h"

namespace Qvist::XUL {

class Spacer : public Visible {
public:
    explicit Spacer(SmartPtr<Toolkit> toolkit) : Visible(toolkit) {}

    void realise() override { peer = constructPeer("Spacer"); }
};

} // namespace Qvist::XUL
