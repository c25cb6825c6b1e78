#include "DevUserPaperTypeSettings.h"

#include "ListLookup.h"
#include "PaperTypeLabels.h"
#include "core/Exception.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/text/TextBox.h"

#include <utility>

namespace Qvist {

namespace {

const wchar_t kDocument[] = L"chrome://devicesettings/content/dlg_userPaperTypes.xul";
const wchar_t kDefaultsDocument[] = L"chrome://devicesettings/content/devicesettings.xml";
const int kUserTypes = 10;

} // namespace

DevUserPaperTypeSettings::DevUserPaperTypeSettings(UIHost* host, SmartPtr<XUL::GUI> ownerGui,
                                                   PropertyManager* settings)
    : DeviceDialogHandlers(*host, SmartPtr<XUL::GUI>()), ownerGui_(std::move(ownerGui)),
      pluginSettings_(settings) {}

std::wstring DevUserPaperTypeSettings::defaultName(const std::string& name) {
    return m_host.getToolkit()->getLocalise().localiseString(userTypeLabelId(widen(name), true));
}

std::wstring DevUserPaperTypeSettings::shownName(const std::string& name, const std::wstring& value) {
    return value.empty() ? defaultName(name) : value;
}

void DevUserPaperTypeSettings::show() {
    if (!openSubDialog(ownerGui_, kDocument, "User paper types"))
        return;
    SmartPtr<XUL::SubDialog> dialog(m_gui->getRoot());
    m_host.modelSavepoint();
    nameProperties.clear();
    baseTypeProperties.clear();
    for (int n = 1; n <= kUserTypes; ++n) {
        nameProperties.push_back(userTypeName(n));
        baseTypeProperties.push_back(userTypeName(n) + "_BasePaperType");
    }
    Model& model = *m_host.model();
    for (const std::string& name : baseTypeProperties) {
        model.onSelectionChange(name).connect(this, &DevUserPaperTypeSettings::onModelSelection);
        model.onEnableChange(name).connect(this, &DevUserPaperTypeSettings::onModelEnable);
        if (SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(name))
            box->onSelect.connect(this, &DevUserPaperTypeSettings::onBaseTypeSelected);
    }
    for (const std::string& name : nameProperties) {
        model.onSelectionChange(name).connect(this, &DevUserPaperTypeSettings::onModelNameChange);
        if (SmartPtr<XUL::TextBox> box = widget<XUL::TextBox>(name))
            box->onChange.connect(this, &DevUserPaperTypeSettings::onNameCommitted);
    }
    if (SmartPtr<XUL::Button> restore = widget<XUL::Button>("btn_UPTRestoreDefaults"))
        restore->onClick.connect(this, &DevUserPaperTypeSettings::onRestoreDefaults);
    dialog->accepting.connect(this, &DevUserPaperTypeSettings::onOK);
    dialog->cancelling.connect(this, &DevUserPaperTypeSettings::onCancel);
    m_host.validateFeaturesByAnnotation("dependency", "dlg_userpapertype");
    m_gui->show();
}

void DevUserPaperTypeSettings::onModelSelection(ModelSelectionChange& change) {
    SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(change.feature);
    SmartPtr<XUL::DefaultListData> items(box ? box->getData() : nullptr);
    if (!items)
        return;
    if (const auto index = XUL::indexOf(*items, settingTextW(change.newValue)))
        items->setSelectedIndex(*index);
}

void DevUserPaperTypeSettings::onModelEnable(ModelEnableChange& change) {
    SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(change.feature);
    SmartPtr<XUL::DefaultListData> items(box ? box->getData() : nullptr);
    if (!items)
        return;
    if (const auto index = XUL::indexOf(*items, settingTextW(change.option)))
        items->setHidden(*index, !change.enabled);
}

void DevUserPaperTypeSettings::onBaseTypeSelected(EventArg<XUL::ComboBox> event) {
    XUL::ComboBox& box = event.getSender();
    SmartPtr<XUL::DefaultListData> items(box.getData());
    if (!items || event.getVarData() >= items->size())
        return;
    SmartPtr<State::Transition> transition(new State::Transition(
        narrow(box.getId()),
        PropertyValue(narrow(items->at(static_cast<uint64_t>(event.getVarData())).getId()))));
    m_host.doTransition(transition, false, true);
}

void DevUserPaperTypeSettings::onModelNameChange(ModelSelectionChange& change) {
    if (SmartPtr<XUL::TextBox> box = widget<XUL::TextBox>(change.feature))
        box->setValue(shownName(change.feature, settingTextW(change.newValue)));
}

void DevUserPaperTypeSettings::onNameCommitted(SmartPtr<XUL::TextChangeEventArg> event) {
    const std::string name = narrow(event->getSender().getId());
    const std::wstring text = event->value;
    if (text == shownName(name, settingTextW(m_host.model()->getValue(name))))
        return;
    SmartPtr<State::Transition> transition(new State::Transition(name, PropertyValue(text)));
    m_host.doTransition(transition, false, true);
    // The box takes the committed text after this change ends, over what the model's handler
    // showed: an emptied box shows the default name again.
    event->value = shownName(name, text);
}

void DevUserPaperTypeSettings::onRestoreDefaults(EventArg<XUL::Button>) {
    PropertyManager document;
    try {
        SmartPtr<BackingStore> store = m_host.getToolkit()->getURLResolver().resolve(kDefaultsDocument);
        if (!store || !document.load(store))
            return;
    } catch (const Exception&) {
        // No defaults file: nothing to restore.
        return;
    }
    const Property& defaults = std::as_const(document)["Defaults"];
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const std::string& name : baseTypeProperties) {
        SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(name);
        SmartPtr<XUL::DefaultListData> items(box ? box->getData() : nullptr);
        if (!items)
            continue;
        const std::wstring value = settingTextW(defaults[name]);
        // A default the list does not offer leaves the box and its setting as they are.
        const auto index = XUL::indexOf(*items, value);
        if (!index)
            continue;
        items->setSelectedIndex(*index);
        transition->addValueTransition(name, PropertyValue(value));
    }
    for (const std::string& name : nameProperties) {
        SmartPtr<XUL::TextBox> box = widget<XUL::TextBox>(name);
        if (!box)
            continue;
        const std::wstring value = settingTextW(defaults[name]);
        box->setValue(shownName(name, value));
        transition->addValueTransition(name, PropertyValue(value));
    }
    m_host.doTransition(transition, false, true);
}

void DevUserPaperTypeSettings::onOK(XUL::SubDialogEventArg&) {
    m_host.modelCommit();
}

void DevUserPaperTypeSettings::onCancel(XUL::SubDialogEventArg&) {
    m_host.modelRollback();
    for (const std::string& name : nameProperties)
        if (SmartPtr<XUL::TextBox> box = widget<XUL::TextBox>(name))
            box->onChange.disconnectAll();
}

} // namespace Qvist
