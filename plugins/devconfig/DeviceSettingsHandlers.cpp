// The generic handlers that keep the tab's controls and the feature model in step: a control
// whose XUL id is a feature name shows that feature, and a choice in it becomes a transition.
#include "DeviceSettingsPlugin.h"

#include "ListLookup.h"

#include "model/ModelEnableTable.h"
#include "properties/SettingText.h"
#include "ui/components/buttons/CheckBox.h"

namespace Qvist::XUL {

void DeviceSettingsPlugin::onHelpClicked(EventArg<TabPanel>) {
    showHelp();
}

void DeviceSettingsPlugin::onCancelClicked(EventArg<TabPanel>) {
    model().toPropManager().revert();
}

void DeviceSettingsPlugin::applyConfigSettings() {
    SmartPtr<State::Transition> transition(new State::Transition());
    uiHost().syncConfigSettings(model().toPropManager(), true, transition);
    run(transition);
}

void DeviceSettingsPlugin::onCheckBoxFeatureChange(ModelSelectionChange& change) {
    if (SmartPtr<CheckBox> box = find<CheckBox>(widen(change.feature), false))
        box->setChecked(settingTextW(change.newValue) == L"True");
}

void DeviceSettingsPlugin::onOptionItemEnableChange(ModelEnableChange& change) {
    SmartPtr<ComboBox> box = find<ComboBox>(widen(change.feature), false);
    SmartPtr<DefaultListData> list = box ? defaultListOf(*box) : SmartPtr<DefaultListData>();
    if (!list)
        return;
    // An option without an item has nothing to show.
    if (std::optional<uint64_t> index = indexOf(*list, settingTextW(change.option)))
        list->setState(*index, change.enabled ? StateNormal : StateHidden);
}

void DeviceSettingsPlugin::onOptionComboChanged(EventArg<ComboBox> event) {
    ComboBox& box = event.getSender();
    SmartPtr<DefaultListData> list = defaultListOf(box);
    if (!list || event.getVarData() >= list->size())
        return;
    const std::string feature = narrow(box.getId());
    const std::wstring option = list->at(event.getVarData()).getId();
    if (!model().getEnabled(feature, narrow(option)))
        return;
    run(feature, PropertyValue(option));
}

void DeviceSettingsPlugin::applyAdminRights() {
    for (auto& [key, control] : m_widgets)
        control->setEnabled(m_userIsAdmin);
}

void DeviceSettingsPlugin::hideDisabledModels(SmartPtr<ComboBox> modelNumber,
                                              const PropertyManager& settings) {
    SmartPtr<DefaultListData> list = defaultListOf(*modelNumber);
    if (!list)
        return;
    // The universal row is the table's first: "Universal" hides exactly when its key is off.
    for (uint64_t i = 0; i < list->size(); ++i)
        if (disabledModelRow(settings, narrow(list->at(i).getId())))
            list->setState(i, StateHidden);
}

} // namespace Qvist::XUL
