// The settings dialog's value boxes and sliders, the step-all and restore-default buttons, the
// colour balance details button, and the colour-profile lists kept in the profile and read from
// the printer.
#include "CBDetailsDlg.h"
#include "SettingsDialog.h"
#include "SliderSteps.h"

#include "core/TextConv.h"
#include "kvtc/snmp/DeviceLists.h"
#include "kvtc/snmp/MFPStatus.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/text/TextBox.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace Qvist::XUL {

namespace {

// Each value box and its slider.
const std::pair<const wchar_t*, const wchar_t*> kValueSliders[] = {
    {L"CyanText", L"CyanScroll"},         {L"MagentaText", L"MagentaScroll"},
    {L"YellowText", L"YellowScroll"},     {L"BlackText", L"BlackScroll"},
    {L"Contrast", L"ContrastScroll"},     {L"Brightness", L"BrightnessScroll"},
    {L"BackgroundAdjustment", L"BackgroundScroll"}, {L"SaturationText", L"SaturationScroll"},
    {L"Sharpness", L"SharpnessScroll"}};
constexpr size_t kBalanceSliders = 4;
constexpr int kStep = 25;

int positionOf(int value) {
    return kStep * value + 100;
}
int valueOf(uint64_t position) {
    return static_cast<int>(position) / kStep - 4;
}
// Decimal text that does not start with a number reads as 0.
int numberOf(const std::string& text) {
    return std::atoi(text.c_str());
}

} // namespace

void SettingsDialog::userChangedValueText(SmartPtr<TextChangeEventArg> event) {
    if (event->isCancelled() || event->value.empty() || event->value == L"-")
        return;
    applyValue(narrow(event->getSender().getId()), narrow(event->value));
}

void SettingsDialog::userMovedSlider(EventArg<ScrollBar> event) {
    ScrollBar& slider = event.getSender();
    const std::wstring sliderId = slider.getId();
    slider.setPos(static_cast<uint64_t>(snapToStep(static_cast<int>(slider.getPos()), kStep)));
    const std::string value = std::to_string(valueOf(slider.getPos()));
    for (size_t i = 0; i < std::size(kValueSliders); ++i) {
        if (sliderId != kValueSliders[i].second)
            continue;
        if (SmartPtr<TextBox> box = control<TextBox>(kValueSliders[i].first))
            box->setValue(widen(value));
        applyValue(narrow(kValueSliders[i].first), value);
        if (i >= kBalanceSliders)
            apply(SmartPtr<State::Transition>(new State::Transition(narrow(sliderId), PropertyValue(value))),
                  false);
        return;
    }
}

void SettingsDialog::onModelValueChange(ModelSelectionChange& change) {
    const std::wstring id = change.feature == "Saturation" ? std::wstring(L"SaturationText") : widen(change.feature);
    SmartPtr<TextBox> box = control<TextBox>(id);
    if (!box)
        return;
    box->setValue(settingTextW(change.newValue));
    setSliderFromValue(id, settingText(change.newValue));
}

void SettingsDialog::setSliderFromValue(const std::wstring& id, const std::string& valueText) {
    for (const auto& [box, sliderId] : kValueSliders)
        if (id == box) {
            if (SmartPtr<ScrollBar> slider = control<ScrollBar>(sliderId))
                slider->setPos(static_cast<uint64_t>(std::max(0, positionOf(numberOf(valueText)))));
            return;
        }
}

void SettingsDialog::userClickedStepAll(EventArg<Button> event) {
    const std::wstring id = event.getSender().getId();
    if (id != L"IncrementAll" && id != L"DecrementAll")
        return;
    for (size_t i = 0; i < kBalanceSliders; ++i)
        if (!control<ScrollBar>(kValueSliders[i].second) || !control<TextBox>(kValueSliders[i].first))
            return;
    const bool blackOnly = model("Color") == "Black-White";
    for (size_t i = blackOnly ? kBalanceSliders - 1 : 0; i < kBalanceSliders; ++i) {
        SmartPtr<ScrollBar> slider = control<ScrollBar>(kValueSliders[i].second);
        if (id == L"IncrementAll")
            slider->inc();
        else
            slider->dec();
        slider->setPos(static_cast<uint64_t>(snapToStep(static_cast<int>(slider->getPos()), kStep)));
        const std::string value = std::to_string(valueOf(slider->getPos()));
        control<TextBox>(kValueSliders[i].first)->setValue(widen(value));
        applyValue(narrow(kValueSliders[i].first), value);
    }
}

void SettingsDialog::userClickedRestoreDefaultBasic(EventArg<Button>) {
    std::vector<std::string> names = basicList_;
    restoreDefaults(names);
}

void SettingsDialog::userClickedRestoreDefaultBalance(EventArg<Button>) {
    setChecked(L"ColourBalanceDetail", false);
    std::vector<std::string> names = colourBalanceList_;
    restoreDefaults(names);
    updateGroupEnabling("ColourBalance");
}

void SettingsDialog::userClickedRestoreDefaultAttributes(EventArg<Button>) {
    std::vector<std::string> names = imageAttributeList_;
    restoreDefaults(names);
    updateGroupEnabling("ImageAttribute");
}

void SettingsDialog::userClickedAdvRestoreDefault(EventArg<Button>) {
    std::vector<std::string> names = colourManagementList_;
    restoreDefaults(names);
}

void SettingsDialog::userClickedRestoreDefaultMono(EventArg<Button>) {
    std::vector<std::string> names = monoList_;
    restoreDefaults(names);
}

void SettingsDialog::userClickedBalanceDetailEdit(EventArg<Button>) {
    Property& source = balanceEdited_ ? workingCopy_ : profile_;
    CBDetailsDlg details(host_, source, workingCopy_, gui_, monochrome_);
    if (!balanceEdited_)
        balanceEdited_ = details.confirmed();
}

// ---- Colour-profile lists ----

void SettingsDialog::showStoredProfileList(SmartPtr<ComboBox> combo, const std::string& listNode) {
    if (!combo || !profile_.exists(listNode))
        return;
    // Children are read by the number their name gives; a name that is no number is not a
    // position and is left out (lists of downloaded or imported profiles may carry others).
    std::vector<std::pair<unsigned long, std::wstring>> positions;
    for (const auto& [name, value] : std::as_const(profile_[listNode])) {
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos || name.size() > 9)
            continue;
        positions.emplace_back(std::stoul(name), settingTextW(value));
    }
    std::stable_sort(positions.begin(), positions.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::wstring> names;
    for (auto& [position, name] : positions)
        names.push_back(std::move(name));
    fillProfileCombo(combo, std::move(names));
}

void SettingsDialog::connectProfileList(const ProfileList& list) {
    if (SmartPtr<ComboBox> combo = control<ComboBox>(list.combo))
        if (SmartPtr<ListData> items = combo->getData())
            items->onContentChange.connect(this, &SettingsDialog::onProfileListDataChange);
}

const SettingsDialog::ProfileList* SettingsDialog::profileListOf(const ListData& data) const {
    for (const ProfileList& list : kProfileLists)
        if (SmartPtr<ComboBox> combo = control<ComboBox>(list.combo))
            if (combo->getData().get() == &data)
                return &list;
    return nullptr;
}

void SettingsDialog::onProfileListDataChange(ListDataEventArg event) {
    const ProfileList* list = profileListOf(event.getSender());
    if (!list || event.index < list->fixed)
        return;
    const std::string child = std::to_string(event.index - list->fixed);
    if (event.type == ItemRemoved) {
        if (profile_.exists(list->node))
            profile_[list->node].remove(child);
        return;
    }
    ListData& items = event.getSender();
    if (event.index >= items.size() || items.at(event.index).getState() != StateNormal)
        return;
    profile_[list->node][child] = std::wstring(items.at(event.index).getLabel());
}

void SettingsDialog::refreshDeviceProfileLists() {
    SmartPtr<MFPStatus> status = host_.getMFPStatus();
    for (const ProfileList& list : kProfileLists)
        fillProfileCombo(control<ComboBox>(list.combo), getAdvancedProfiles(status, list.deviceList));
    const std::vector<int> defaults = getICCDefaultSettings(status);
    const char* intents[] = {"Perceptual", "RelativeColorimetric", "Saturation", "AbsoluteColorimetric"};
    SmartPtr<State::Transition> transition(new State::Transition());
    transition->addValueTransition("RgbSrcProfile", PropertyValue(defaults.size() >= 1 ? defaults[0] + 1 : 0));
    transition->addValueTransition("CmykSrcProfile", PropertyValue(defaults.size() >= 2 ? defaults[1] + 2 : 0));
    transition->addValueTransition("DestinationProfile",
                                   PropertyValue(defaults.size() >= 3 ? defaults[2] + 1 : 0));
    const bool knownIntent = defaults.size() >= 4 && defaults[3] >= 0 && defaults[3] < 4;
    transition->addValueTransition("RenderingIntent",
                                   PropertyValue(knownIntent ? intents[defaults[3]] : "Default"));
    std::string custom = "custrgb";
    getMFPRedSealMode(status, custom);
    transition->addValueTransition("CustRgbSrcProfile", PropertyValue(numberOf(custom)));
    apply(transition, false);
}

void SettingsDialog::userClickedAdvUpdate(EventArg<Button>) {
    SmartPtr<MFPStatus> status = host_.getMFPStatus();
    if (!status || !status->isResponsive(false))
        return;
    for (const ProfileList& list : kProfileLists)
        profile_.remove(std::string(list.node));
    refreshDeviceProfileLists();
}

} // namespace Qvist::XUL
