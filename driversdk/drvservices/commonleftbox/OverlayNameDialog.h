// What the two overlay name dialogs ("dlg_ovlprint" of the package "base", text box
// "text_overlayname") share: the box filled from "OverlayImageName", OK enabled by the typed
// name, and the name stored on OK. A name that could not name a file (see isPlainFileName) is
// refused at OK with the message "dlg_overlaynameerror" and nothing is stored.
#pragma once
#include "commonleftbox/SubDialogHelper.h"
#include "ui/components/text/TextBox.h"

namespace Qvist {

class OverlayNameDialog : public SubDialogHelper {
public:
    OverlayNameDialog(UIHost& host, SmartPtr<XUL::GUI> owner);

    void preShow() override;
    bool onClickOk() override;
    // Connected to both change signals of the name box.
    virtual void onTextChange(SmartPtr<XUL::TextChangeEventArg> event) = 0;

    static constexpr uint64_t kMaxLength = 63;

protected:
    SmartPtr<XUL::TextBox> nameBox_;
};

} // namespace Qvist
