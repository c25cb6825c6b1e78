// The account settings dialog of the device settings tab: whether and how users authenticate,
// the LDAP servers (through the LDAP server dialog, over a server list this dialog keeps for
// its showing), the hold and private print restrictions, and the user and domain names. Its
// widgets carry the names of the features they show. Every edit runs as a transition of the
// host under one model savepoint: OK keeps them, Cancel rolls them back, the LDAP server
// dialog's included.
#pragma once
#include "DeviceDialogHandlers.h"
#include "LdapServersListData.h"

#include "core/EventArg.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/Toggle.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/text/TextChangeEventArg.h"

#include <string>

namespace Qvist {

namespace XUL {
class SubDialogEventArg;
}

class DevAccountSettings : public DeviceDialogHandlers {
public:
    // Opens nothing yet; `pluginSettings` are handed on to the LDAP server dialog.
    DevAccountSettings(UIHost& host, SmartPtr<XUL::GUI> parent, PropertyManager& pluginSettings);
    // The handlers connected through the widget-handler base go while the whole dialog stands.
    ~DevAccountSettings() override;

    // Opens the dialog over the parent GUI and runs it to its end.
    void show();

    // Handlers of the model's signals.
    void onModelAuthenticationType(ModelSelectionChange& change);
    // Handlers of the widgets.
    void onUseAuthenticationToggled(EventArg<XUL::Toggle> event);
    void onRestrictionToggled(EventArg<XUL::Toggle> event);
    void onNameChanged(SmartPtr<XUL::TextChangeEventArg> event);
    void onAuthenticationTypeChosen(EventArg<XUL::ComboBox> event);
    void onLdapSettingsClicked(EventArg<XUL::Button> event);
    void onOK(XUL::SubDialogEventArg& event);
    void onCancel(XUL::SubDialogEventArg& event);

    // Null until the LDAP settings button is first pressed.
    SmartPtr<LdapServersListData> ldapServers() const { return servers_; }

private:
    // LDAP is for models other than the universal one and the Cv3 models.
    bool ldapAllowed() const;
    void updateLdapButton(const std::wstring& type);
    void connectModel();
    void connectWidgets();
    void initialiseAccountFields();
    // The box shows the name the system gives; an empty setting takes it as well.
    void prefill(const char* feature, const std::wstring& name);

    SmartPtr<XUL::ComboBox> authenticationType_;
    SmartPtr<XUL::Button> ldapSettings_;
    SmartPtr<XUL::GUI> parent_;
    PropertyManager& pluginSettings_;
    SmartPtr<LdapServersListData> servers_;
};

} // namespace Qvist
