// A yes-or-no question of the profile combo as a sub-dialog of the "base" package: shown modally
// while it is constructed; OK is the yes. A document that cannot be opened, or whose root is no
// sub-dialog, shows nothing and counts as no.
#pragma once
#include "core/RefCount.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"

#include <string>

namespace Qvist {

class UIHost;
namespace XUL {
class GUI;
class SubDialogEventArg;
} // namespace XUL

class ConfirmationDialog : public virtual RefCount, public SignalTarget {
public:
    ConfirmationDialog(const ConfirmationDialog&) = delete;
    ConfirmationDialog& operator=(const ConfirmationDialog&) = delete;
    ~ConfirmationDialog() override;

    void onOk(XUL::SubDialogEventArg& event);

protected:
    // Opens `url` over `over` (nothing without one) and runs it.
    ConfirmationDialog(UIHost& host, SmartPtr<XUL::GUI> over, const std::wstring& url);

    bool accepted = false;
    UIHost& host;
};

} // namespace Qvist
