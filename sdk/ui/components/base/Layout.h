// The base of the layouts: how a container sizes and places its children. The container passes
// itself to every call; a layout keeps no pointer to it, only sizes it may cache.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "ui/components/Dimension.h"
#include "ui/components/Forward.h"

namespace Qvist::XUL {

class Layout : public RefCount {
public:
    ~Layout() override;
    virtual Dimension getMinimumSize(RawPtr<Container> container) = 0;
    virtual Dimension getPreferredSize(RawPtr<Container> container) = 0;
    // Gives every child its actual size and position.
    virtual void doLayout(RawPtr<Container> container) = 0;
    // Discards the sizes the layout has cached.
    virtual void invalidate() = 0;
};

} // namespace Qvist::XUL
