// The source side of a drag started by the framework: it goes on while a mouse button is held,
// drops when the buttons are let go and cancels on Escape.
#pragma once
#include "ui/components/peers/win32/ComObject.h"

namespace Qvist::XUL {

class CIDropSource : public ComObject<IDropSource> {
public:
    CIDropSource();

    HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    HRESULT GiveFeedback(DWORD effect) override;

    bool dropped = false;
};

} // namespace Qvist::XUL
