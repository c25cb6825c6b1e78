#include "LdapServerSettings.h"

#include "core/TextConv.h"
#include "model/Model.h"
#include "properties/SettingText.h"
#include "ui/components/dialogs/SubDialog.h"

#include <algorithm>

namespace Qvist {

namespace {

const wchar_t kDocument[] = L"chrome://devicesettings/content/dlg_ldapserverSettings.xul";

bool isRemovedAnywhere(wchar_t c) {
    return c == L'#' || c == L';' || c == L'=' || c == L'\\';
}

template <class Kind> void enableIf(const SmartPtr<Kind>& widget, bool enabled) {
    if (widget)
        widget->setEnabled(enabled);
}

} // namespace

LdapServerSettings::LdapServerSettings(UIHost& host, SmartPtr<XUL::GUI> parent,
                                       SmartPtr<LdapServersListData> list, PropertyManager&)
    : DeviceDialogHandlers(host, SmartPtr<XUL::GUI>()), parent_(std::move(parent)), list_(std::move(list)) {
    if (!openSubDialog(parent_, kDocument, "LDAP servers") || !list_)
        return;
    SmartPtr<XUL::SubDialog> root(m_gui->getRoot());
    findWidgets();
    connectSignals();
    root->accepting.connect(this, &LdapServerSettings::onOK);
    root->cancelling.connect(this, &LdapServerSettings::onCancel);

    if (list_->size() == 0)
        list_->loadNames(settingTextW(m_host.model()->getValue("LDAPServerNames")));
    if (serverList_)
        serverList_->setData(list_);
    if (enforce_) {
        enforce_->onClick.connect(this, &LdapServerSettings::onEnforceToggled);
        if (!oneServer()) {
            runTransition("EnforceLDAPServer", PropertyValue("False"));
            enforce_->setEnabled(false);
        }
    }
    enableIf(addButton_, false);
    enableIf(deleteButton_, list_->size() > 0);
    list_->saveSnapshot();
    m_host.modelSavepoint();
    m_host.validateFeaturesByAnnotation("dependency", "dlg_ldapserversettings");
    if (enforce_ && modelText("Product") == "PEL")
        enforce_->setVisible(false);
    m_gui->show();
}

LdapServerSettings::~LdapServerSettings() {
    disconnectAll();
}

void LdapServerSettings::findWidgets() {
    serverName_ = widget<XUL::TextBox>("ServerName");
    serverList_ = widget<XUL::ListView>("ServersList");
    addButton_ = widget<XUL::Button>("button_addserver");
    deleteButton_ = widget<XUL::Button>("button_deleteserver");
    enforce_ = widget<XUL::CheckBox>("EnforceLDAPServer");
}

void LdapServerSettings::connectSignals() {
    if (serverName_) {
        serverName_->setMaxLen(kMaxNameLength);
        serverName_->onInput.connect(this, &LdapServerSettings::onServerNameInput);
    }
    if (addButton_)
        addButton_->onClick.connect(this, &LdapServerSettings::onAddClicked);
    if (deleteButton_)
        deleteButton_->onClick.connect(this, &LdapServerSettings::onDeleteClicked);
    for (auto handler : {&LdapServerSettings::onListLimit, &LdapServerSettings::onListDeleteEnable}) {
        list_->onSelectionChange.connect(this, handler);
        list_->onContentChange.connect(this, handler);
    }
    Model& model = *m_host.model();
    model.onSelectionChange("EnforceLDAPServer").connect(this, &LdapServerSettings::onModelEnforce);
    model.onEnableChange("EnforceLDAPServer").connect(this, &LdapServerSettings::onModelEnforceEnable);
}

void LdapServerSettings::updateAddButton(const std::wstring& text) {
    if (!addButton_)
        return;
    // A name of blanks only would be added as an empty name.
    const std::wstring name = LdapServersListData::trimmed(text);
    if (name.empty()) {
        addButton_->setEnabled(false);
        return;
    }
    const bool listed = list_->containsServer(name);
    addButton_->setEnabled(!listed && list_->size() < kMaxServers);
}

void LdapServerSettings::onServerNameInput(SmartPtr<XUL::TextChangeEventArg> event) {
    std::wstring& text = event->value;
    uint64_t caret = event->caratPos;
    for (size_t at = 0; at < text.size();) {
        if ((at == 0 && text[at] == L' ') || isRemovedAnywhere(text[at])) {
            text.erase(at, 1);
            if (at < caret)
                --caret;
        } else {
            ++at;
        }
    }
    event->caratPos = caret;
    updateAddButton(text);
}

void LdapServerSettings::onAddClicked(EventArg<XUL::Button>) {
    if (!serverName_ || !addButton_ || !m_gui->getRoot())
        return;
    const std::wstring text = serverName_->getValue();
    if (LdapServersListData::trimmed(text).empty() || !list_->addServer(text))
        return;
    serverName_->setValue(L"");
    addButton_->setEnabled(false);
    if (SmartPtr<XUL::SubDialog> root = m_gui->getRoot())
        enableIf(root->getOKButton(), true);
    applyEnforceRule();
}

void LdapServerSettings::onDeleteClicked(EventArg<XUL::Button>) {
    const uint64_t selected = list_->selectedIndex();
    if (selected >= list_->size())
        return;
    if (modelText("LDAP") == narrow(list_->at(selected).getId())) {
        runTransition("LDAP", PropertyValue(""));
        // Through the model's transitions, so that a Cancel takes it back with "LDAP".
        runTransition("LDAPUpdated", PropertyValue("True"));
    }
    list_->removeAt(selected);
    if (serverName_)
        updateAddButton(serverName_->getValue());
    applyEnforceRule();
}

void LdapServerSettings::applyEnforceRule() {
    enableIf(enforce_, oneServer());
    runTransition("EnforceLDAPServer", PropertyValue(oneServer() ? "True" : "False"));
}

void LdapServerSettings::onListLimit(XUL::ListDataEventArg) {
    if (addButton_ && list_->size() >= kMaxServers)
        addButton_->setEnabled(false);
}

void LdapServerSettings::onListDeleteEnable(XUL::ListDataEventArg) {
    enableIf(deleteButton_, list_->selectedIndex() < list_->size());
}

void LdapServerSettings::onModelEnforce(ModelSelectionChange& change) {
    if (enforce_)
        enforce_->setChecked(settingText(change.newValue) == "True" && oneServer());
}

void LdapServerSettings::onModelEnforceEnable(ModelEnableChange& change) {
    if (enforce_ && settingText(change.option) == "True")
        enforce_->setEnabled(change.enabled && oneServer());
}

void LdapServerSettings::onEnforceToggled(EventArg<XUL::Toggle> event) {
    runTransition(narrow(event.getSender().getId()),
                  PropertyValue(event.getSender().isChecked() ? "True" : "False"));
}

void LdapServerSettings::onOK(XUL::SubDialogEventArg&) {
    if (list_->size() == 0)
        runTransition("LDAPServerNames", PropertyValue(list_->serialiseNames()));
    else if (modelText("EnforceLDAPServer") == "True" && oneServer())
        runTransition("LDAP", PropertyValue(list_->at(uint64_t(0)).getId()));
    m_host.modelCommit();
}

void LdapServerSettings::onCancel(XUL::SubDialogEventArg&) {
    list_->restoreSnapshot();
    m_host.modelRollback();
}

} // namespace Qvist
