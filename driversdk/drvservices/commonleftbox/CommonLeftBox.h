// The common left-hand box of the driver's property pages: the print-job type, the job
// sub-dialogs, the profile box and the restore-defaults button, and at print time the job
// type's sub-dialog and the private-print password prompt. The default box builds nothing on a
// page and adds nothing to tickets; at print time it asks for the private-print password with
// DlgPrivatePrint. `setMaker` lets a caller (a test) put a box of its own in place of the
// default.
#pragma once
#include "core/EventArg.h"
#include "core/Signal.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "properties/Property.h"
#include "ui/components/buttons/Button.h"

#include <functional>
#include <memory>
#include <string>

namespace Qvist {

class UIHost;
namespace XUL {
class GUI;
}

class CommonLeftBox : public SignalTarget {
public:
    using Maker = std::function<std::unique_ptr<CommonLeftBox>()>;

    CommonLeftBox() = default;
    ~CommonLeftBox() override = default;

    // A new box: the maker's when one is set, else the default.
    static std::unique_ptr<CommonLeftBox> make();
    // An empty maker restores the default.
    static void setMaker(Maker maker);

    // Builds the box into the container `containerId` of `gui` (none at print time) and connects
    // its handlers.
    virtual void setup(UIHost& host, SmartPtr<XUL::GUI> gui, const std::string& containerId) {}
    // At print time, the sub-dialog of the chosen job type where its settings are missing; true
    // when the user cancelled it.
    virtual bool showCommonLeftBxSubDlgs() { return false; }
    // At print time, the private-print password prompt over `gui`: OK stores
    // "PrivatePrintPassword"; Cancel sets "CancelJob" to "True" and clears the password. Nothing
    // without a GUI.
    virtual void showPrivatePrint(UIHost& host, SmartPtr<XUL::GUI> gui);
    // The box's job features into a ticket container, and back.
    virtual void PMtoPT(SmartPtr<Dom::INode> ticket, Property& properties) {}
    virtual void PTtoPM(SmartPtr<Dom::INode> ticket, Property& properties) {}

    // The click of the restore-defaults button; the box's own handler runs first.
    Signal<EventArg<XUL::Button>>& signalRestoreDefaultClick() { return restoreDefaultClick_; }

private:
    Signal<EventArg<XUL::Button>> restoreDefaultClick_;
};

} // namespace Qvist
