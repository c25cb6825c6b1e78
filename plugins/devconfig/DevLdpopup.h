// The offer to look for the printer on the network when the device settings tab cannot reach
// it: OK accepts; Cancel first shows the retrieval failure message.
#pragma once
#include "core/RefCount.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "model/UIHost.h"
#include "properties/PropertyManager.h"
#include "ui/xul/GUI.h"

namespace Qvist {

namespace XUL {
class SubDialogEventArg;
}

class DevLdpopup : public virtual RefCount, public virtual SignalTarget {
public:
    // The host and the plug-in's settings are the owner's; the pop-up reads neither.
    DevLdpopup(UIHost& host, SmartPtr<XUL::GUI> owner, PropertyManager& settings);
    ~DevLdpopup() override;

    // Whether the user wants the search; false without showing anything when the pop-up cannot
    // be opened.
    bool show();
    void onOKClicked(XUL::SubDialogEventArg& event);
    void onCancelClicked(XUL::SubDialogEventArg& event);

private:
    bool m_accepted = false;
    SmartPtr<XUL::GUI> m_ownerGui;
    SmartPtr<XUL::GUI> m_popupGui;
};

// Shows a message document of the device settings package as a sub-dialog of `over`, modally;
// nothing when it cannot be opened.
void showDeviceMessage(SmartPtr<XUL::GUI> over, const wchar_t* document);

} // namespace Qvist
