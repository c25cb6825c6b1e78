// The tab's controls that follow the feature rules and the model family: the model list hides the
// families the configuration does not serve, an option list needs two available values, a check
// box both of its values, each list shows its selected value, a finisher proposes its output
// destination, and stored device settings come back in one transition.
#include "DeviceSettingsPlugin.h"

#include "ListLookup.h"

#include "model/ModelEnableTable.h"
#include "model/ModelIdentifiers.h"
#include "properties/SettingText.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/statics/Label.h"

#include <utility>

namespace Qvist::XUL {

namespace {

// The caption of an option list.
const wchar_t* captionOf(const std::string& feature) {
    if (feature == "HolePunchUnit")
        return L"lbl_hpu";
    if (feature == "ExternalLCF")
        return L"lbl_elcf";
    if (feature == "FinisherModel")
        return L"lbl_fin";
    return nullptr;
}

// The output destination a newly chosen finisher proposes; empty for none.
std::string destinationOf(const std::string& finisher, const std::string& family) {
    static const std::pair<const char*, const char*> kDestinations[] = {
        {"SaddleStitchFinisher_2TraynFixedTray", "Tray2"},
        {"SaddleStitchFinisher_2Tray", "Tray2"},
        {"Finisher_2Trayn1FixedTray", "Tray2"},
        {"Finisher_2Tray", "Tray2"},
        {"HangingFinisher_2Tray", "Tray2"},
        {"InnerFinisher", "Tray2"},
        {"HangingFinisher_1Tray", "Tray1"},
        {"SaddleStitchFinisher_1Tray", "Tray1"},
        {"InnerFinisher_1Tray", "Tray1"},
        {"JobSeparator", "JobSeparatorLower"},
    };
    for (const auto& [model, destination] : kDestinations)
        if (finisher == model)
            return destination;
    if (finisher == "None" || finisher == "OffSetStacker") {
        const bool sideExit =
            family == "EX-VQ" || family == "Corlis" || family == "EX-KELVARN" || family == "Brevan";
        return sideExit ? "SideExit" : "Inner";
    }
    return {};
}

} // namespace

void DeviceSettingsPlugin::onModelNumberEnableChange(ModelEnableChange& change) {
    SmartPtr<ComboBox> box = find<ComboBox>(L"ModelNumber", false);
    if (!box)
        return;
    if (disabledModelRow(config(), settingText(change.option)))
        change.enabled = false;
    SmartPtr<DefaultListData> list = defaultListOf(*box);
    if (!list)
        return;
    if (std::optional<uint64_t> index = indexOf(*list, settingTextW(change.option)))
        list->setState(*index, change.enabled ? StateNormal : StateHidden);
}

void DeviceSettingsPlugin::onOptionListEnableChange(ModelEnableChange& change) {
    SmartPtr<ComboBox> box = find<ComboBox>(widen(change.feature), false);
    SmartPtr<DefaultListData> list = box ? defaultListOf(*box) : SmartPtr<DefaultListData>();
    if (!list)
        return;
    uint64_t available = 0;
    for (uint64_t i = 0; i < list->size(); ++i)
        if (list->at(i).getState() == StateNormal)
            ++available;
    const bool choice = available >= 2;
    box->setEnabled(choice);
    if (const wchar_t* caption = captionOf(change.feature))
        if (SmartPtr<Label> label = find<Label>(caption, false))
            label->setEnabled(choice);
}

void DeviceSettingsPlugin::enableByBothValues(const std::string& feature) {
    if (SmartPtr<Visible> control = find<Visible>(widen(feature), false))
        control->setEnabled(model().getEnabled(feature, "True") && model().getEnabled(feature, "False"));
}

void DeviceSettingsPlugin::onOptionCheckBoxEnableChange(ModelEnableChange& change) {
    enableByBothValues(change.feature);
}

void DeviceSettingsPlugin::onInserterUnitEnableChange(ModelEnableChange&) {
    enableByBothValues("InserterUnit");
}

void DeviceSettingsPlugin::onAccountSettingsEnableChange(ModelEnableChange&) {
    enableByBothValues("btn_DevStAccountSettings");
}

void DeviceSettingsPlugin::onOptionSelectionChange(ModelSelectionChange& change) {
    SmartPtr<ComboBox> box = find<ComboBox>(widen(change.feature), false);
    if (!box)
        return;
    if (SmartPtr<DefaultListData> list = defaultListOf(*box)) {
        const std::wstring chosen = settingTextW(change.newValue);
        for (uint64_t i = 0; i < list->size(); ++i)
            if (list->at(i).getId() == chosen)
                list->setSelectedIndex(i);
    }
    if (change.feature == "Drawers")
        chooseLcfGroup();
}

void DeviceSettingsPlugin::onFinisherModelChange(ModelSelectionChange& change) {
    if (change.oldValue == change.newValue)
        return;
    const std::string destination = destinationOf(settingText(change.newValue), value("ModelSelection"));
    if (!destination.empty())
        uiHost().deferTransition(
            SmartPtr<State::Transition>(new State::Transition("Destination", destination)));
    model().toPropManager()["DestinationUpdated"] = true;
}

void DeviceSettingsPlugin::applyStoredDeviceSettings(PropertyManager& stored) {
    const PropertyManager& settings = stored;
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const std::string& feature : m_tabFeatures) {
        if (!settings.exists(feature))
            continue;
        const std::string text = tabValue(feature, settingText(settings[feature]));
        transition->addValueTransition(feature, text);
        if (feature == "ModelNumber") {
            const ModelIdentifier* identified = findModelIdentifier(widen(text));
            transition->addValueTransition("ModelSelection",
                                           identified ? identified->selection : "Universal");
        }
    }
    run(transition, true);
}

} // namespace Qvist::XUL
