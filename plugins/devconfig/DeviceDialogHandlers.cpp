#include "DeviceDialogHandlers.h"

#include "core/Exception.h"
#include "core/TextConv.h"
#include "model/Model.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "services/logger/Logger.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/text/FloatTextBox.h"

namespace Qvist {

namespace {

bool optionIs(const ModelEnableChange& change, const wchar_t* option) {
    return settingTextW(change.option) == option;
}

} // namespace

void DeviceDialogHandlers::onModelComboSelection(ModelSelectionChange& change) {
    SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(change.feature);
    if (!box || !box->getData())
        return;
    // A value that no item carries leaves the selection as it is.
    try {
        box->getData()->setSelected(static_cast<std::wstring>(change.newValue));
    } catch (const Exception&) {
    }
}

void DeviceDialogHandlers::onModelToggleSelection(ModelSelectionChange& change) {
    if (SmartPtr<XUL::CheckBox> box = widget<XUL::CheckBox>(change.feature))
        box->setChecked(settingTextW(change.newValue) == L"True");
}

void DeviceDialogHandlers::onModelBoldValue(ModelSelectionChange& change) {
    if (SmartPtr<XUL::FloatTextBox> box = widget<XUL::FloatTextBox>(change.feature))
        box->setFloatValue(static_cast<float>(change.newValue));
}

void DeviceDialogHandlers::onModelComboEnable(ModelEnableChange& change) {
    SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(change.feature);
    if (!box)
        return;
    if (optionIs(change, L"Enable")) {
        box->setEnabled(change.enabled);
        return;
    }
    SmartPtr<XUL::DefaultListData> items(box->getData());
    if (!items)
        return;
    const std::wstring option = settingTextW(change.option);
    for (uint64_t index = 0; index < items->size(); ++index) {
        if (items->at(index).getId() == option) {
            items->setHidden(index, !change.enabled);
            return;
        }
    }
}

void DeviceDialogHandlers::onModelToggleEnable(ModelEnableChange& change) {
    SmartPtr<XUL::CheckBox> box = widget<XUL::CheckBox>(change.feature);
    if (!box)
        return;
    box->setEnabled(change.enabled);
    if (change.enabled)
        return;
    SmartPtr<State::Transition> transition(
        new State::Transition(narrow(box->getId()), PropertyValue("False")));
    m_host.doTransition(transition, false, true);
}

void DeviceDialogHandlers::onModelPluginEnable(ModelEnableChange& change) {
    SmartPtr<XUL::CheckBox> box = widget<XUL::CheckBox>(change.feature);
    if (!box)
        return;
    if (optionIs(change, L"True"))
        box->setEnabled(change.enabled);
    else if (optionIs(change, L"Show"))
        box->setVisible(change.enabled);
}

void DeviceDialogHandlers::onModelToggleEnableReset(ModelEnableChange& change) {
    SmartPtr<XUL::CheckBox> box = widget<XUL::CheckBox>(change.feature);
    if (!box)
        return;
    box->setEnabled(change.enabled);
    if (!change.enabled)
        box->setChecked(false);
}

void DeviceDialogHandlers::runTransition(const std::string& feature, const PropertyValue& value) {
    m_host.doTransition(SmartPtr<State::Transition>(new State::Transition(feature, value)), false, true);
}

std::string DeviceDialogHandlers::modelText(const std::string& feature) const {
    return settingText(m_host.model()->getValue(feature));
}

bool DeviceDialogHandlers::openSubDialog(const SmartPtr<XUL::GUI>& owner, const wchar_t* document,
                                         const char* dialogName) {
    try {
        m_gui = owner ? owner->openSubDialog(document) : SmartPtr<XUL::GUI>();
    } catch (const Exception& e) {
        m_host.log().print(Services::Logger::kWarning,
                           std::string(dialogName) + ": the dialog cannot be opened: " + e.repr() + "\n");
        m_gui = nullptr;
    }
    return m_gui && SmartPtr<XUL::SubDialog>(m_gui->getRoot());
}

void DeviceDialogHandlers::clearWorkingSettings() {
    while (m_workingSettings.size() > 0)
        m_workingSettings.remove(m_workingSettings.begin()->first);
}

} // namespace Qvist
