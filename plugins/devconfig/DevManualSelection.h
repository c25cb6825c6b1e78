// The manual selection of a printer by its address: an IPv4 or IPv6 address (chosen by two
// radio buttons) or an IPX network and node, and a name that must not be empty. OK appends the
// chosen address to the caller's list; the boxes refuse characters no address of theirs holds,
// and OK stays disabled until the name and one address pass the address checks.
#pragma once
#include "core/EventArg.h"
#include "core/RefCount.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "model/UIHost.h"
#include "properties/PropertyManager.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/text/TextBox.h"
#include "ui/components/text/TextChangeEventArg.h"
#include "ui/xul/GUI.h"

#include <string>
#include <vector>

namespace Qvist {

namespace XUL {
class SubDialogEventArg;
}

class DevManualSelection : public virtual RefCount, public virtual SignalTarget {
public:
    DevManualSelection(UIHost& host, SmartPtr<XUL::GUI> owner, PropertyManager& snmpSettings,
                       std::vector<std::wstring>& addresses);
    ~DevManualSelection() override;

    // True once OK was pressed (even when no address was appended); false after Cancel, and
    // without showing anything when the document or one of its widgets is missing.
    bool show();

    void onIPv4TextChange(SmartPtr<XUL::TextChangeEventArg> change);
    void onIPv6TextChange(SmartPtr<XUL::TextChangeEventArg> change);
    // With the change's proposed text in place of its box's.
    void checkOKButton(SmartPtr<XUL::TextChangeEventArg> change);
    void onAddressTypeChange(EventArg<XUL::Toggle> event);
    void onSNMPSettingsClicked(EventArg<XUL::Button> event);
    void onOKClicked(XUL::SubDialogEventArg& event);

private:
    bool findWidgets();
    // Enables OK by the boxes' texts, `proposed` standing for the text of `changed`.
    void updateOK(const XUL::TextBox* changed, const std::wstring& proposed);

    bool m_accepted = false;
    SmartPtr<XUL::Button> m_snmpSettings;
    UIHost& m_host;
    SmartPtr<XUL::GUI> m_ownerGui;
    SmartPtr<XUL::GUI> m_dialogGui;
    SmartPtr<XUL::Button> m_ok;
    SmartPtr<XUL::RadioButton> m_ipv4;
    SmartPtr<XUL::TextBox> m_ipv4Box;
    SmartPtr<XUL::RadioButton> m_ipv6;
    SmartPtr<XUL::TextBox> m_ipv6Box;
    SmartPtr<XUL::TextBox> m_ipxNetwork;
    SmartPtr<XUL::TextBox> m_ipxNode;
    SmartPtr<XUL::TextBox> m_name;
    PropertyManager& m_snmpSettingsStore;
    std::vector<std::wstring>& m_addresses;
};

} // namespace Qvist
