#include "others/DlgLdapServersList.h"

#include "core/TextConv.h"
#include "others/LdapServerNames.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"

namespace Qvist {

DlgLdapServersList::DlgLdapServersList(UIHost& host, SmartPtr<XUL::GUI> owner)
    : SubDialogHelper(L"dlg_ldapserverselection", host, owner, L"base") {}

DlgLdapServersList::~DlgLdapServersList() = default;

void DlgLdapServersList::preShow() {
    SmartPtr<XUL::ComboBox> list = getGUI()->findComponent(L"LDAPServerlist");
    if (!list)
        return;
    list->onSelect.connect(this, &DlgLdapServersList::onServerSelected);
    setOkDlgButtonEnable(false);
    const std::string names = settingText(getModelValue("LDAPServerNames", PropertyValue("")));
    const std::string chosen = settingText(getModelValue("LDAP", PropertyValue("")));
    SmartPtr<XUL::DefaultListData> items(list->getData());
    if (settingText(getModelValue("UserAuthenticationType", PropertyValue(""))) != "LDAP" || names.empty() ||
        isKnownLdapServer(chosen, names) || !items)
        return;
    for (const std::string& name : ldapServerNames(names))
        items->push_back(XUL::DefaultListItem(widen(name), widen(name)));
}

void DlgLdapServersList::onServerSelected(EventArg<XUL::ComboBox> event) {
    SmartPtr<XUL::DefaultListData> items(event.getSender().getData());
    if (!items || event.getVarData() >= items->size())
        return;
    const std::wstring name = items->at(event.getVarData()).getLabel();
    if (name.empty()) {
        setOkDlgButtonEnable(false);
        return;
    }
    setModelValue("LDAP", PropertyValue(narrow(name)));
    setOkDlgButtonEnable(true);
}

bool DlgLdapServersList::onClickCancel() {
    setModelValue("CancelJob", PropertyValue("True"));
    setModelValue("LDAP", PropertyValue(std::string()));
    return true;
}

} // namespace Qvist
