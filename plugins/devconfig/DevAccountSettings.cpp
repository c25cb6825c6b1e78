#include "DevAccountSettings.h"

#include "LdapServerSettings.h"

#include "core/TextConv.h"
#include "model/Model.h"
#include "properties/SettingText.h"
#include "pwdutils/SystemInfo.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/text/TextBox.h"

#include <winnetwk.h>

#include <vector>

namespace Qvist {

namespace {

const wchar_t kDocument[] = L"chrome://devicesettings/content/dlg_accountSettings.xul";
const char* const kToggles[] = {"UseUserAuthentication", "PrivatePrintRestriction", "HoldPrintRestriction"};
const char* const kRestrictions[] = {"PrivatePrintRestriction", "HoldPrintRestriction"};
const char* const kNames[] = {"UserName", "DomainName"};

const char* trueOrFalse(bool value) {
    return value ? "True" : "False";
}

// The current user's network name; false when the system does not give one.
bool networkUserName(std::wstring& name) {
    DWORD length = 0;
    if (WNetGetUserW(nullptr, nullptr, &length) != ERROR_MORE_DATA)
        return false;
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    length = static_cast<DWORD>(buffer.size());
    if (WNetGetUserW(nullptr, buffer.data(), &length) != NO_ERROR)
        return false;
    name = buffer.data();
    return true;
}

} // namespace

DevAccountSettings::DevAccountSettings(UIHost& host, SmartPtr<XUL::GUI> parent,
                                       PropertyManager& pluginSettings)
    : DeviceDialogHandlers(host, SmartPtr<XUL::GUI>()), parent_(std::move(parent)),
      pluginSettings_(pluginSettings) {}

DevAccountSettings::~DevAccountSettings() {
    disconnectAll();
}

bool DevAccountSettings::ldapAllowed() const {
    return modelText("ModelSelection") != "Universal" && modelText("Cv3Model") != "True";
}

void DevAccountSettings::updateLdapButton(const std::wstring& type) {
    if (ldapSettings_)
        ldapSettings_->setEnabled(type == L"LDAP" && ldapAllowed());
}

void DevAccountSettings::connectModel() {
    Model& model = *m_host.model();
    DeviceDialogHandlers* handlers = this;
    model.onSelectionChange("UserAuthenticationType")
        .connect(this, &DevAccountSettings::onModelAuthenticationType);
    for (const char* feature : kToggles)
        model.onSelectionChange(feature).connect(handlers, &DeviceDialogHandlers::onModelToggleSelection);
    model.onEnableChange("UserAuthenticationType")
        .connect(handlers, &DeviceDialogHandlers::onModelComboEnable);
    // The check boxes follow their option "True".
    for (const char* feature : kToggles)
        model.onEnableChange(feature).connect(handlers, &DeviceDialogHandlers::onModelPluginEnable);
}

void DevAccountSettings::connectWidgets() {
    if (SmartPtr<XUL::CheckBox> use = widget<XUL::CheckBox>("UseUserAuthentication")) {
        use->onClick.connect(this, &DevAccountSettings::onUseAuthenticationToggled);
        if (!ldapAllowed())
            use->setEnabled(false);
    }
    for (const char* id : kRestrictions)
        if (SmartPtr<XUL::CheckBox> restriction = widget<XUL::CheckBox>(id))
            restriction->onClick.connect(this, &DevAccountSettings::onRestrictionToggled);
    for (const char* id : kNames)
        if (SmartPtr<XUL::TextBox> name = widget<XUL::TextBox>(id))
            name->onChange.connect(this, &DevAccountSettings::onNameChanged);
    authenticationType_ = widget<XUL::ComboBox>("UserAuthenticationType");
    ldapSettings_ = widget<XUL::Button>("btn_LDAPServerSettings");
    if (authenticationType_)
        authenticationType_->onSelect.connect(this, &DevAccountSettings::onAuthenticationTypeChosen);
    if (ldapSettings_)
        ldapSettings_->onClick.connect(this, &DevAccountSettings::onLdapSettingsClicked);
}

void DevAccountSettings::show() {
    if (!openSubDialog(parent_, kDocument, "Account settings"))
        return;
    SmartPtr<XUL::SubDialog> root(m_gui->getRoot());
    connectModel();
    connectWidgets();
    root->accepting.connect(this, &DevAccountSettings::onOK);
    root->cancelling.connect(this, &DevAccountSettings::onCancel);
    m_host.modelSavepoint();
    m_host.validateFeaturesByAnnotation("dependency", "dlg_accountsettings");
    initialiseAccountFields();
    if (ldapSettings_ && (modelText("UserAuthenticationType") != "LDAP" || !ldapAllowed()))
        ldapSettings_->setEnabled(false);
    m_gui->show();
}

void DevAccountSettings::prefill(const char* feature, const std::wstring& name) {
    SmartPtr<XUL::TextBox> box = widget<XUL::TextBox>(feature);
    if (!box)
        return;
    box->setValue(name);
    // What the box shows is what OK keeps.
    if (!name.empty() && modelText(feature).empty())
        runTransition(feature, PropertyValue(name));
}

void DevAccountSettings::initialiseAccountFields() {
    if (std::wstring user; networkUserName(user))
        prefill("UserName", user);
    std::wstring domain;
    getDomainName(domain);
    prefill("DomainName", domain);
    SmartPtr<XUL::CheckBox> privatePrint = widget<XUL::CheckBox>("PrivatePrintRestriction");
    if (privatePrint && modelText("Harddisk") == "False") {
        privatePrint->setEnabled(false);
        if (SmartPtr<XUL::CheckBox> holdPrint = widget<XUL::CheckBox>("HoldPrintRestriction"))
            holdPrint->setEnabled(false);
    }
}

void DevAccountSettings::onModelAuthenticationType(ModelSelectionChange& change) {
    // A type without an item leaves the combo box's selection as it is.
    onModelComboSelection(change);
    updateLdapButton(settingTextW(change.newValue));
}

void DevAccountSettings::onUseAuthenticationToggled(EventArg<XUL::Toggle> event) {
    runTransition(narrow(event.getSender().getId()),
                  PropertyValue(trueOrFalse(event.getSender().isChecked())));
}

void DevAccountSettings::onRestrictionToggled(EventArg<XUL::Toggle> event) {
    SmartPtr<State::Transition> transition(new State::Transition());
    transition->addValueTransition(narrow(event.getSender().getId()),
                                   PropertyValue(trueOrFalse(event.getSender().isChecked())));
    transition->addValueTransition("PrintJob", PropertyValue("Normal"));
    transition->addValueTransition("MultiPrintJobType", PropertyValue("SchedulePrint"));
    m_host.doTransition(transition, false, true);
}

void DevAccountSettings::onNameChanged(SmartPtr<XUL::TextChangeEventArg> event) {
    runTransition(narrow(event->getSender().getId()), PropertyValue(event->value));
}

void DevAccountSettings::onAuthenticationTypeChosen(EventArg<XUL::ComboBox> event) {
    SmartPtr<XUL::ListData> items(event.getSender().getData());
    const size_t index = event.getVarData();
    if (!items || index >= items->size())
        return;
    const std::wstring type = items->at(index).getId();
    runTransition("UserAuthenticationType", PropertyValue(type));
    updateLdapButton(type);
}

void DevAccountSettings::onLdapSettingsClicked(EventArg<XUL::Button>) {
    if (!servers_)
        servers_ = SmartPtr<LdapServersListData>(new LdapServersListData(m_host.getToolkit()));
    SmartPtr<LdapServerSettings> dialog(new LdapServerSettings(m_host, m_gui, servers_, pluginSettings_));
}

void DevAccountSettings::onOK(XUL::SubDialogEventArg&) {
    if (servers_) {
        runTransition("LDAPServerNames", PropertyValue(servers_->serialiseNames()));
        servers_->clearAll();
    }
    m_host.modelCommit();
}

void DevAccountSettings::onCancel(XUL::SubDialogEventArg&) {
    if (servers_) {
        servers_->restoreSnapshot();
        runTransition("LDAPServerNames", PropertyValue(servers_->serialiseNames()));
        servers_->clearAll();
    }
    m_host.modelRollback();
}

} // namespace Qvist
