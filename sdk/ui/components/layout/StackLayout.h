// Children on top of each other, hidden ones included, each sized and placed by the container's
// alignment within the container's actual size.
#pragma once
#include "ui/components/base/Layout.h"

namespace Qvist::XUL {

class StackLayout : public Layout {
public:
    StackLayout() = default;

    Dimension getMinimumSize(RawPtr<Container> container) override;
    Dimension getPreferredSize(RawPtr<Container> container) override;
    void doLayout(RawPtr<Container> container) override;
    void invalidate() override { valid = false; }

private:
    Dimension minimum;
    Dimension preferred;
    bool valid = false;
};

} // namespace Qvist::XUL
