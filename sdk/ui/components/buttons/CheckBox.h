// A check box: a toggle realised as the "CheckBox" peer.
#pragma once
#include "ui/components/buttons/Toggle.h"

namespace Qvist::XUL {

class CheckBox : public virtual Toggle {
public:
    explicit CheckBox(SmartPtr<Toolkit> toolkit) : Toggle(toolkit) {}
    CheckBox(SmartPtr<Toolkit> toolkit, const std::wstring& label) : Toggle(toolkit, label) {}

    void realise() override { realiseAs("CheckBox"); }
};

} // namespace Qvist::XUL
