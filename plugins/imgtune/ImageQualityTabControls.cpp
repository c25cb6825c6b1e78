// The monochrome models' direct controls on the image-quality tab: model values and option
// availability mirrored into them, the user's actions turned into transitions, and the couplings
// of thin lines to the erasable toner and of the resolutions to document filing.
#include "ImageQualityPlugin.h"

#include "ProfileModelQueries.h"
#include "SliderSteps.h"

#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/lists/DefaultListData.h"
#include "core/Exceptions.h"

#include <string>
#include <utility>

using namespace Qvist;

namespace {

constexpr int kDarknessStep = 25;

const char* boolText(bool value) {
    return value ? "True" : "False";
}

// The combo box's items, when they are a list of the toolkit's own.
SmartPtr<XUL::DefaultListData> itemsOf(const SmartPtr<XUL::ComboBox>& combo) {
    return combo ? SmartPtr<XUL::DefaultListData>(dynamic_cast<XUL::DefaultListData*>(combo->getData().get()))
                 : SmartPtr<XUL::DefaultListData>();
}

// The index of the first item with the id, or the size when none has it.
uint64_t firstWithId(XUL::ListData& items, const std::wstring& id) {
    for (uint64_t i = 0; i < items.size(); ++i)
        if (items.at(i).getId() == id)
            return i;
    return items.size();
}

// The id of the item the user chose; empty for an index outside the list.
std::string chosenId(const EventArg<XUL::ComboBox>& event) {
    SmartPtr<XUL::ListData> items = event.getSender().getData();
    return event.getVarData() < items->size() ? narrow(items->at(event.getVarData()).getId()) : std::string();
}

} // namespace

void ImageQualityPlugin::onControlValueChanged(ModelSelectionChange& change) {
    const std::string value = settingText(change.newValue);
    const bool on = value == "True";
    if (change.feature == "Smoothing" && smoothingCheck)
        smoothingCheck->setChecked(on);
    else if (change.feature == "DistinguishThinLines" && thinLinesCheck)
        thinLinesCheck->setChecked(on);
    else if (change.feature == "AllTextBlack" && blackTextCheck)
        blackTextCheck->setChecked(on);
    else if (change.feature == "Halftone" && halftoneCombo) {
        SmartPtr<XUL::ListData> items = halftoneCombo->getData();
        const uint64_t index = firstWithId(*items, widen(value));
        if (index < items->size())
            items->setSelectedIndex(index);
    } else if (change.feature == "Resolution" && monochromeModel && resolutionCombo) {
        try {
            resolutionCombo->getData()->setSelected(widen(value));
        } catch (const XUL::KeyError&) {
            // A resolution the list does not offer leaves the choice as it is.
        }
    } else if (change.feature == "PrinterDarkness") {
        if (SmartPtr<XUL::ScrollBar> slider = SmartPtr<XUL::ScrollBar>(
                dynamic_cast<XUL::ScrollBar*>(gui ? gui->findComponent(L"PrinterDarkness").get() : nullptr)))
            slider->setPos(static_cast<uint64_t>(darknessPosition(value)));
        if (darknessText)
            darknessText->setValue(widen(value));
    } else if (change.feature == "PrinterDarknessOn") {
        if (SmartPtr<XUL::CheckBox> box = SmartPtr<XUL::CheckBox>(
                dynamic_cast<XUL::CheckBox*>(gui ? gui->findComponent(L"PrinterDarknessOn").get() : nullptr)))
            box->setChecked(on);
        if (!darknessScroll)
            return;
        if (on) {
            darknessScroll->enable();
            return;
        }
        // Off: the package's level is shown and the slider rests at its middle, the model untouched.
        PropertyManager shipped;
        shipped.load(getLibrary()->read("monochrome_iq.xml"));
        if (darknessText)
            darknessText->setValue(settingTextW(std::as_const(shipped)["General_Mono"]["PrinterDarkness"]));
        darknessScroll->setPos(static_cast<uint64_t>(snapToStep(100, kDarknessStep)));
        darknessScroll->disable();
    }
}

void ImageQualityPlugin::onControlOptionEnabled(ModelEnableChange& change) {
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    SmartPtr<Model> model = host.model();
    const bool bothOffered = model->getEnabled(change.feature, "False") && model->getEnabled(change.feature, "True");
    const std::string option = settingText(change.option);
    if (change.feature == "Halftone" || change.feature == "Resolution") {
        SmartPtr<XUL::DefaultListData> items = itemsOf(change.feature == "Halftone" ? halftoneCombo : resolutionCombo);
        if (!items)
            return;
        const uint64_t index = firstWithId(*items, widen(option));
        if (index < items->size())
            items->setHidden(index, !change.enabled);
    } else if (change.feature == "DistinguishThinLines" && thinLinesCheck) {
        thinLinesCheck->setEnabled(bothOffered);
    } else if (change.feature == "AllTextBlack" && blackTextCheck) {
        blackTextCheck->setEnabled(bothOffered);
        if (!bothOffered && modelText(host, "DriverTech") == "PSCRIPT")
            blackTextCheck->hide();
    } else if (change.feature == "Smoothing" && smoothingCheck) {
        smoothingCheck->setEnabled(bothOffered);
        if (!bothOffered && modelText(host, "GalwynModel") == "True")
            smoothingCheck->hide();
    } else if (change.feature == "PrinterDarknessOn" && option == "True") {
        for (XUL::Visible* widget : {static_cast<XUL::Visible*>(darknessOnCheck.get()),
                                     static_cast<XUL::Visible*>(darknessScroll.get())})
            if (widget) {
                widget->setVisible(change.enabled);
                widget->setEnabled(change.enabled);
            }
        for (XUL::Visible* widget : {static_cast<XUL::Visible*>(darknessText.get()),
                                     static_cast<XUL::Visible*>(darknessImage.get()),
                                     static_cast<XUL::Visible*>(darknessSeparator.get())})
            if (widget)
                widget->setVisible(change.enabled);
    }
}

void ImageQualityPlugin::onTonerModeChanged(ModelSelectionChange& change) {
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    if (modelText(host, "GalwynModel") != "True" || modelText(host, "DistinguishThinLinesSetForGalwyn") != "False")
        return;
    runUserTransition({{"DistinguishThinLines", boolText(settingText(change.newValue) == "Erasable")}});
}

void ImageQualityPlugin::onPrintJobChanged(ModelSelectionChange& change) {
    SmartPtr<XUL::DefaultListData> items = itemsOf(resolutionCombo);
    if (!items)
        return;
    const bool filing = settingText(change.newValue) == "Stowage";
    for (uint64_t i = 0; i < items->size(); ++i)
        items->setHidden(i, filing && items->at(i).getId() == L"_1200dpi");
}

void ImageQualityPlugin::onHalftoneChosen(EventArg<XUL::ComboBox> event) {
    if (const std::string id = chosenId(event); !id.empty())
        runUserTransition({{"Halftone", id}});
}

void ImageQualityPlugin::onResolutionChosen(EventArg<XUL::ComboBox> event) {
    if (const std::string id = chosenId(event); !id.empty())
        runUserTransition({{"Resolution", id}});
}

void ImageQualityPlugin::onSmoothingToggled(EventArg<XUL::Toggle> event) {
    runUserTransition({{"Smoothing", boolText(event.getSender().isChecked())}, {"SmoothingSetForFerrow", "True"}});
}

void ImageQualityPlugin::onThinLinesToggled(EventArg<XUL::Toggle> event) {
    runUserTransition({{"DistinguishThinLines", boolText(event.getSender().isChecked())},
                       {"DistinguishThinLinesSetForEcoIstrel", "True"},
                       {"DistinguishThinLinesSetForGalwyn", "True"}});
}

void ImageQualityPlugin::onBlackTextToggled(EventArg<XUL::Toggle> event) {
    runUserTransition({{"AllTextBlack", boolText(event.getSender().isChecked())}});
}

void ImageQualityPlugin::onDarknessOnToggled(EventArg<XUL::Toggle> event) {
    const bool checked = event.getSender().isChecked();
    if (darknessScroll)
        darknessScroll->setEnabled(checked);
    runUserTransition({{narrow(event.getSender().getId()), boolText(checked)}});
}

void ImageQualityPlugin::onDarknessMoved(EventArg<XUL::ScrollBar> event) {
    XUL::ScrollBar& slider = event.getSender();
    const int position = snapToStep(static_cast<int>(slider.getPos()), kDarknessStep);
    slider.setPos(static_cast<uint64_t>(position));
    const std::string level = std::to_string(darknessLevel(position));
    if (darknessText)
        darknessText->setValue(widen(level));
    runUserTransition({{"PrinterDarkness", level}});
}

void ImageQualityPlugin::runUserTransition(std::initializer_list<std::pair<std::string, std::string>> changes) {
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const auto& [feature, value] : changes)
        transition->addValueTransition(feature, PropertyValue(value));
    dynamic_cast<UIHost&>(getHost()).doTransition(transition, false, true);
}
