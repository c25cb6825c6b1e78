// The overlay name dialog: OK is enabled while the name is not empty.
#pragma once
#include "commonleftbox/OverlayNameDialog.h"

namespace Qvist {

class DlgOverlayPrint : public OverlayNameDialog {
public:
    DlgOverlayPrint(UIHost& host, SmartPtr<XUL::GUI> owner) : OverlayNameDialog(host, owner) {}

    void onTextChange(SmartPtr<XUL::TextChangeEventArg> event) override;
};

} // namespace Qvist
