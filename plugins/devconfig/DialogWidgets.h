// What the local discovery's sub-dialogs share: their widgets looked up by id, every one of
// which they then use unchecked, and the SNMP settings dialog their "btn_SNMPSett" opens.
#pragma once
#include "core/SmartPtr.h"
#include "model/UIHost.h"
#include "properties/PropertyManager.h"
#include "ui/xul/GUI.h"

namespace Qvist {

// Looks widgets up by id into their members, each as its kind; found() only when every one was.
class WidgetLookup {
public:
    explicit WidgetLookup(XUL::GUI& gui) : gui_(gui) {}
    template <class Kind> void operator()(const wchar_t* id, SmartPtr<Kind>& member) {
        member = SmartPtr<Kind>(gui_.findComponent(id));
        found_ = found_ && member != nullptr;
    }
    bool found() const { return found_; }

private:
    XUL::GUI& gui_;
    bool found_ = true;
};

// The SNMP settings dialog over `dialog`, editing `snmpSettings`; returns when it is closed.
void showSNMPSettings(UIHost& host, SmartPtr<XUL::GUI> dialog, PropertyManager& snmpSettings);

} // namespace Qvist
