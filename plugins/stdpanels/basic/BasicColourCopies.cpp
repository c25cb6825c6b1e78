/*
 * Turns the user's picks of colour, copies and orientation into model transitions, and adjusts the
 * page when the model changes. User events go out through runUserTransition, while the change
 * handlers work on widgets. The colour dialog leaves its mode in twinColorRenderMode, which a
 * later colour pick reads. Cancelling the sheet puts one printer value back through the registry
 * helpers at the end.
 */
#include "basic/BasicPlugin.h"
#include "colour/TwinColorDialog.h"

#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "lists/PickedItem.h"
#include "model/ConfigurationQueries.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/text/IntegerTextBox.h"

#include <algorithm>
#include <windows.h>

using namespace Qvist;

namespace {

const wchar_t* const kRulesBasedPrintings = L"RulesBasedPrintings";

// The copies box's range: its own while the configuration was modified (and it has one), capped
// at the largest count the printer takes; otherwise 1 to that count.
std::pair<int, int> copiesRange(XUL::IntegerTextBox& box, bool pdcModified, int largest, bool capped) {
    // std::stoi throws on text that does not start with a number, so the box needs both attributes
    // set.
    const int max = std::stoi(box.getAttribute(L"max"));
    const int min = std::stoi(box.getAttribute(L"min"));
    if (!pdcModified || (max == 0 && min == 0))
        return {1, largest};
    // With a box range of 1 to 5000, the capped limit of 999 gives 1 to 999; uncapped, as for
    // 9999, the box's own range stands.
    return capped ? std::pair{std::min(min, largest), std::min(max, largest)} : std::pair{min, max};
}

} // namespace

void BasicPlugin::onColorSelected(EventArg<XUL::ComboBox> event) {
    const std::wstring value = pickedId(event);
    SmartPtr<State::Transition> transition(new State::Transition("Color", value));
    transition->addValueTransition("ExplicitColor", value);
    // While no mode has been remembered the setting is left out, so the model keeps the mode it
    // has.
    if (value == L"TwinColor" && !twinColorRenderMode.empty())
        transition->addValueTransition("ColorRenderMode", twinColorRenderMode);
    runUserTransition(transition);
}

void BasicPlugin::onCopiesChanged(SmartPtr<XUL::TextChangeEventArg> event) {
    runUserTransition(SmartPtr<State::Transition>(new State::Transition("NumberOfCopies", event->value)));
}

void BasicPlugin::onOrientationToggled(EventArg<XUL::Toggle> event) {
    // The toggle's id doubles as the option name, so renaming it in the page changes what the
    // model receives.
    runUserTransition(
        SmartPtr<State::Transition>(new State::Transition("Orientation", event.getSender().getId())));
}

// The mode the dialog leaves in the model, OK or Cancel, travels with the next "TwinColor" pick.
void BasicPlugin::onColourDetailsClicked(EventArg<XUL::Button>) {
    UIHost& host = uiHost();
    {
        // The block ends the dialog's life before the model is read below.
        TwinColorDialog dialog(host, gui);
        dialog.show();
    }
    twinColorRenderMode = settingText(host.model()->getValue("ColorRenderMode"));
}

void BasicPlugin::onGalwynModelChanged(ModelSelectionChange& change) {
    setWidgetVisible(L"TonerGroup", !settingIs(change.newValue, "False"));
}

void BasicPlugin::onColorGroupChanged(ModelSelectionChange& change) {
    const std::string value = settingText(change.newValue);
    // A value other than Off and On leaves the group as it is.
    if (value == "Off") {
        setWidgetVisible(L"ColorGroup", false);
    } else if (value == "On") {
        setWidgetVisible(L"ColorGroup", true);
        setWidgetVisible(L"ColourDetailsBox", !settingIs(uiHost().model()->getValue("ModelNumber"), "ZVQ"));
    }
}

void BasicPlugin::onMaxNumCopiesChanged(ModelSelectionChange& change) {
    const std::string value = settingText(change.newValue);
    if (value != "_999" && value != "_9999")
        return;
    const bool three = value == "_999";
    if (SmartPtr<XUL::Label> label = gui->findComponent(L"MaxNumberOfCopies"))
        label->setLabel(three ? L"$IDS_NUM_OF_COPIES999;" : L"$IDS_NUM_OF_COPIES9999;");
    if (!copiesBox)
        return;
    // Length and range change together: _999 allows three digits, _9999 four.
    copiesBox->setMaxLen(three ? 3 : 4);
    if (SmartPtr<XUL::IntegerTextBox> box = copiesBox) {
        const bool modified = configFlag(getHost().getConfig(), "orvelle.pdc.modified");
        const auto [min, max] = copiesRange(*box, modified, three ? 999 : 9999, three);
        box->setMinMax(min, max);
    }
}

// The value the printer had before the sheet opened goes back; a value it did not have goes.
void BasicPlugin::onSheetCancelled(EventArg<XUL::TabPanel>) {
    if (!shownSinceSetup_)
        return;
    // The flag tells a value that was absent from one that was present but empty, which the vector
    // alone cannot.
    if (rulesBasedPrintingsPresent_)
        writePrinterMultiString(kRulesBasedPrintings, rulesBasedPrintings);
    else
        PrinterRegistry::remove(configuredPrinter(), kRulesBasedPrintings);
}

std::vector<std::wstring> BasicPlugin::readPrinterMultiString(const std::wstring& name) {
    return PrinterRegistry(configuredPrinter(), name).getMultiStringValue(name);
}

void BasicPlugin::writePrinterMultiString(const std::wstring& name, const std::vector<std::wstring>& value) {
    try {
        // A RegistryError ends here as a warning in the log, so a caller such as onSheetCancelled
        // carries on and is not told.
        PrinterRegistry(configuredPrinter(), name).setValue(value);
    } catch (const RegistryError& error) {
        Services::Logger::getInstance()->print(Services::Logger::kWarning,
                                               "Basic tab: printer data " + narrow(name) +
                                                   " not written: " + narrow(error.what()));
    }
}
