// The discovery settings dialog: which transports and address scopes a local discovery searches
// and which model families it reports. The owner merges its discovery settings into settings()
// before show() and takes them back when show() returns true; OK writes every setting once the
// ranges in use pass the address checks, and otherwise names the failing ranges and stays open.
#pragma once
#include "core/EventArg.h"
#include "core/RefCount.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "model/UIHost.h"
#include "properties/PropertyManager.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/text/TextBox.h"
#include "ui/xul/GUI.h"

#include <array>

namespace Qvist {

namespace XUL {
class SubDialogEventArg;
}

class DevDiscoverySettings : public virtual RefCount, public virtual SignalTarget {
public:
    static constexpr size_t kFamilies = 26;

    DevDiscoverySettings(UIHost& host, SmartPtr<XUL::GUI> owner, PropertyManager& snmpSettings);
    ~DevDiscoverySettings() override;

    // Runs the dialog; true when OK wrote the settings. False when the document cannot be
    // opened, lacks one of its widgets, or the user cancels.
    bool show();
    PropertyManager& settings() { return m_settings; }

    void onOKClicked(XUL::SubDialogEventArg& event);
    void onSNMPSettingsClicked(EventArg<XUL::Button> event);
    void onTcpIpSearchChange(EventArg<XUL::Toggle> event);
    void onScopeChange(EventArg<XUL::Toggle> event);
    void onIPv4SearchChange(EventArg<XUL::Toggle> event);
    void onIPv6SearchChange(EventArg<XUL::Toggle> event);

    void updateTcpIpControls();
    void updateScopeControls();
    void updateIPv4Range();
    void updateIPv6Range();
    void enableIPv4Range();
    void enableIPv6Range();

private:
    bool findWidgets();
    void loadWidgets();
    void presetWidgets();
    void writeSettings();
    // The range message, naming the IPv6 ranges when only they fail.
    void showRangeMessage(bool ipv4Acceptable);

    bool m_accepted = false;
    SmartPtr<XUL::Button> m_snmpSettings;
    std::array<SmartPtr<XUL::CheckBox>, kFamilies> m_families;
    SmartPtr<XUL::CheckBox> m_ipxSearch;
    SmartPtr<XUL::CheckBox> m_tcpIpSearch;
    SmartPtr<XUL::RadioButton> m_subnet;
    SmartPtr<XUL::RadioButton> m_range;
    SmartPtr<XUL::CheckBox> m_ipv4Search;
    SmartPtr<XUL::TextBox> m_ipv4From;
    SmartPtr<XUL::TextBox> m_ipv4To;
    SmartPtr<XUL::CheckBox> m_ipv6Search;
    SmartPtr<XUL::TextBox> m_ipv6From;
    SmartPtr<XUL::TextBox> m_ipv6To;
    UIHost& m_host;
    SmartPtr<XUL::GUI> m_ownerGui;
    SmartPtr<XUL::GUI> m_dialogGui;
    PropertyManager& m_snmpSettingsStore;
    PropertyManager m_settings;
};

} // namespace Qvist
