// Choosing a model in the tab's model list: the model number with its group of defaults, the
// automatic update and JPEG compression rules of the RQX group, and the controls that depend on
// the model.
#include "DeviceSettingsPlugin.h"

#include "ListLookup.h"

#include "model/DefaultsGroups.h"
#include "properties/SettingText.h"
#include "ui/components/buttons/CheckBox.h"

namespace Qvist::XUL {

namespace {

// Whether the folding unit's controls have nothing to show for the model, tested in this order.
bool foldingHidden(const std::string& family, const std::string& mervale, const std::string& cv3) {
    return family == "Universal" || family == "EX-KELVARN" || mervale == "LOWLOW" || mervale == "LOW" ||
           family == "Dunmere" || family == "Ferrow" || family == "Lomaris" || cv3 == "True";
}

} // namespace

void DeviceSettingsPlugin::onModelNumberComboChanged(EventArg<ComboBox> event) {
    const bool wasRQX = value("ModelNumber") == "RQX";
    SmartPtr<DefaultListData> list = defaultListOf(event.getSender());
    if (!list || event.getVarData() >= list->size())
        return;
    const std::wstring id = list->at(event.getVarData()).getId();
    PropertyManager defaults;
    const bool haveDefaults = loadDefaultsDocument(defaults);
    const std::string group = defaultsGroupOf(id, value("ShipmentCulture"));

    SmartPtr<State::Transition> first(new State::Transition());
    if (id != L"Universal" && !isJobEndPjlExcluded(id) && value("XMLCustomisation") == "true")
        first->addValueTransition("JobEndPjl", settingText(uiHost().getInitialDevSettings()["JobEndPjl"]));
    first->addValueTransition("ModelNumber", PropertyValue(id));
    const PropertyManager& document = defaults;
    if (haveDefaults && document.exists(group)) {
        SmartPtr<CheckBox> inserter = find<CheckBox>(L"InserterUnit", false);
        const bool pel = value("Product") == "PEL";
        for (const auto& [feature, setting] : document[group]) {
            std::string text = settingText(setting);
            if (feature == "InserterUnit" && inserter && inserter->isChecked())
                text = "True";
            if (pel && feature == "ExternalLCF")
                text = "None";
            first->addValueTransition(feature, text);
        }
    } else if (haveDefaults) {
        getHost().log().print(Services::Logger::kWarning,
                              "Device settings tab: the defaults document has no group \"" + group + "\"\n");
    }
    run(first);
    run(first);

    SmartPtr<CheckBox> automatic(m_widgets.count("UpdateAutomatically") ? m_widgets["UpdateAutomatically"]
                                                                        : SmartPtr<Visible>());
    const bool click = settingText(getSettings()["JPEGCompressionClick"]) == "0";
    m_jpegCompression = settingText(getSettings()["m_JPEGCompression"]);
    SmartPtr<State::Transition> second(new State::Transition());
    if (group != "RQX") {
        if (wasRQX && value("UpdateAutomaticallyBackup") == "True") {
            if (automatic)
                automatic->setChecked(true);
            second->addValueTransition("UpdateAutomatically", "True");
        }
        if (click)
            second->addValueTransition("JPEGCompression", m_jpegCompression);
    } else {
        if (automatic)
            automatic->setChecked(false);
        second->addValueTransition("UpdateAutomaticallyBackup", value("UpdateAutomatically"));
        second->addValueTransition("UpdateAutomatically", "False");
        if (click)
            second->addValueTransition("JPEGCompression", "False");
    }
    run(second);

    updateRetrievalControls();
    if (uiMode() == "PDC") {
        const bool hidden = foldingHidden(value("ModelSelection"), value("MervaleModel"), value("Cv3Model"));
        setShown(L"Folding", !hidden);
        setShown(L"FoldingLbl", !hidden);
    }
    chooseLcfGroup();
}

} // namespace Qvist::XUL
