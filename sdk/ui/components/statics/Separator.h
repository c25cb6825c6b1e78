// A line between widgets, with room above and below it.
#pragma once
#include "ui/components/Orientation.h"
#include "ui/components/base/Visible.h"

namespace Qvist::XUL {

class Separator : public Visible {
public:
    // Margins left 0, top 5, right 3, bottom 5.
    explicit Separator(SmartPtr<Toolkit> toolkit);

    void realise() override { peer = constructPeer("Separator"); }

    // Stored only; the line is drawn the same either way.
    void setOrientation(Orientation value) { orientation = value; }
    Orientation getOrientation() const { return orientation; }

protected:
    Orientation orientation = Orientation::Horizontal;
};

} // namespace Qvist::XUL
