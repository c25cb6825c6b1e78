// Text that wraps: a label realised as the "Description" peer.
#pragma once
#include "ui/components/statics/Label.h"

namespace Qvist::XUL {

class Description : public Label {
public:
    Description(SmartPtr<Toolkit> toolkit, std::wstring text) : Label(toolkit, text) {}

    void realise() override { realiseAs("Description"); }
};

} // namespace Qvist::XUL
