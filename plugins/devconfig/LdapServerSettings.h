// The LDAP server dialog of the account settings: the user adds and deletes the LDAP servers of
// the list the account dialog owns and chooses whether the only server is enforced. The whole
// dialog runs inside the constructor, under a savepoint of the host's model nested in the
// account dialog's: OK keeps the edits, Cancel rolls them back and puts the rows back as they
// were at opening.
//
// At most 16 servers can be added here; a typed name holds at most 64 units, never "#", ";",
// "=" or "\", and never begins with a space.
#pragma once
#include "DeviceDialogHandlers.h"
#include "LdapServersListData.h"

#include "core/EventArg.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/lists/ListView.h"
#include "ui/components/text/TextBox.h"
#include "ui/components/text/TextChangeEventArg.h"

#include <string>

namespace Qvist {

namespace XUL {
class SubDialogEventArg;
}

class LdapServerSettings : public DeviceDialogHandlers {
public:
    static constexpr uint64_t kMaxServers = 16;
    static constexpr uint64_t kMaxNameLength = 64;

    // Runs the dialog over `parent`, the account dialog's GUI, and returns when it has closed.
    // `pluginSettings` is not used.
    LdapServerSettings(UIHost& host, SmartPtr<XUL::GUI> parent, SmartPtr<LdapServersListData> list,
                       PropertyManager& pluginSettings);
    ~LdapServerSettings() override;

    // The add button's state for the candidate name `text`: enabled when the name is not empty,
    // not listed and the list has room.
    void updateAddButton(const std::wstring& text);

    // Removes, as the user types, the characters a server name cannot hold.
    void onServerNameInput(SmartPtr<XUL::TextChangeEventArg> event);
    void onAddClicked(EventArg<XUL::Button> event);
    void onDeleteClicked(EventArg<XUL::Button> event);
    // List events: the add button goes off at the limit; the delete button follows the selection.
    void onListLimit(XUL::ListDataEventArg event);
    void onListDeleteEnable(XUL::ListDataEventArg event);
    void onModelEnforce(ModelSelectionChange& change);
    void onModelEnforceEnable(ModelEnableChange& change);
    void onEnforceToggled(EventArg<XUL::Toggle> event);
    void onOK(XUL::SubDialogEventArg& event);
    void onCancel(XUL::SubDialogEventArg& event);

private:
    void findWidgets();
    void connectSignals();
    // Enforcing is offered, and set, exactly when one server is listed.
    void applyEnforceRule();
    bool oneServer() const { return list_->size() == 1; }

    SmartPtr<XUL::GUI> parent_;
    SmartPtr<XUL::ListView> serverList_;
    SmartPtr<LdapServersListData> list_;
    SmartPtr<XUL::Button> addButton_;
    SmartPtr<XUL::Button> deleteButton_;
    SmartPtr<XUL::TextBox> serverName_;
    SmartPtr<XUL::CheckBox> enforce_;
};

} // namespace Qvist
