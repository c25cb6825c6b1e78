// A push button that stays down: a toggle realised as the "ToggleButton" peer.
#pragma once
#include "ui/components/buttons/Toggle.h"

namespace Qvist::XUL {

class ToggleButton : public virtual Toggle {
public:
    explicit ToggleButton(SmartPtr<Toolkit> toolkit) : Toggle(toolkit) {}
    ToggleButton(SmartPtr<Toolkit> toolkit, const std::wstring& label) : Toggle(toolkit, label) {}

    void realise() override { realiseAs("ToggleButton"); }
};

} // namespace Qvist::XUL
