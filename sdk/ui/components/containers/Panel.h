// A container with a window of its own and nothing else: it groups children under a layout.
#pragma once
#include "ui/components/base/Container.h"

namespace Qvist::XUL {

class Panel : public Container {
public:
    // Sets no layout.
    explicit Panel(SmartPtr<Toolkit> toolkit);
    void realise() override;
};

} // namespace Qvist::XUL
