// The settings dialog's handlers: the name and OK button, combo boxes and check boxes as
// transitions, the model's changes back into the controls, group enabling, the black-overprint
// and colour-profile layouts, the enablement rules, values, profile lists and defaults.
#include "PrinterDefaultsFile.h"
#include "ProfileListFill.h"
#include "SettingsDialog.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/Toolkit.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/RichList.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/components/text/TextBox.h"

#include <cstdlib>

namespace Qvist::XUL {

namespace {

// The rendering intents by their item index in "RenderingIntent".
const char* const kRenderingIntents[] = {"Default", "Perceptual", "RelativeColorimetric", "Saturation",
                                         "AbsoluteColorimetric"};

// These four combos are switched as one block together with kProfileLabels and "DeviceColourOnly",
// both when the page is laid out and when the profile source changes.
const std::vector<const wchar_t*> kPrinterProfileCombos = {L"RgbSrcProfile", L"CmykSrcProfile",
                                                           L"DestinationProfile", L"RenderingIntent"};
const std::vector<const wchar_t*> kProfileLabels = {L"lblrgb", L"lblcmyk", L"lbldest", L"lblrend"};
// "SaveSettings" itself is left out: it is the box that switches these four on and off.
const std::vector<const wchar_t*> kNamingControls = {L"ImageQualityName", L"NameLabel", L"ImageQualityType",
                                                     L"TypeLabel"};
// The black row is missing on purpose: it is handled by its own ids, because it exists in the
// monochrome dialog and stays adjustable when Color is "Black-White".
const std::vector<const wchar_t*> kColourBalanceRows = {L"CyanLabel", L"CyanScroll", L"MagentaLabel",
                                                        L"MagentaScroll", L"YellowLabel", L"YellowScroll"};
const std::vector<const wchar_t*> kStepAllControls = {L"DecrementAll", L"IncrementAll", L"AllLabel"};

// Appends the lists in the order given and keeps duplicates; an id that appears twice is merely
// set twice by setEnabled or setShown.
std::vector<const wchar_t*> joined(std::initializer_list<std::vector<const wchar_t*>> parts) {
    std::vector<const wchar_t*> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Accepts exactly three spellings; anything else, "TRUE" and the empty text included, reads as
// off. Handlers that compare with "True" or "False" directly are stricter than this.
bool readsTrue(const PropertyValue& value) {
    const std::string text = settingText(value);
    return text == "True" || text == "true" || text == "1";
}

// The colour pictures of the printer profiles, grey while they cannot be chosen.
void setProfilePictures(SettingsDialog& dialog, bool coloured) {
    const std::wstring suffix = coloured ? L"" : L"_Gray";
    dialog.setProfileImage(L"imgrgb", L"3701_RGB" + suffix);
    dialog.setProfileImage(L"imgcmyk", L"3701_CMYK" + suffix);
    dialog.setProfileImage(L"imgdest", L"3701_DstP" + suffix);
}

} // namespace

// ---- Helpers ----

std::string SettingsDialog::model(const char* feature) const {
    // Asks the host's model anew on each call, so a handler that calls this after a transition
    // sees the values as that transition left them.
    return settingText(host_.model()->getValue(feature));
}

// Decides in restoreDefaults whether "AutoTrapping" is forced on. The colour-profile layout uses
// the narrower test below, so the two must not be swapped.
bool SettingsDialog::largeFamily() const {
    const std::string selection = model("ModelSelection");
    const std::string mervale = model("MervaleModel");
    return selection == "Corlis" || mervale == "HIGH2" || mervale == "LOW2" || selection == "Lomaris";
}

// Differs from largeFamily for one value: "HIGH2" counts only while "PEL-MervaleModel" is
// something else. With both at "HIGH2" and a ModelSelection of neither "Corlis" nor "Lomaris",
// largeFamily is true and this is false.
bool SettingsDialog::largeColourProfileFamily() const {
    const std::string selection = model("ModelSelection");
    const std::string mervale = model("MervaleModel");
    return selection == "Corlis" || (mervale == "HIGH2" && model("PEL-MervaleModel") != "HIGH2") ||
           mervale == "LOW2" || selection == "Lomaris";
}

// The one way from these handlers to the host. Single user actions come through applyOne or
// userToggledCheckBox with keepUnchanged false; applyValue and restoreDefaults, which may bundle
// several features, pass true.
void SettingsDialog::apply(SmartPtr<State::Transition> transition, bool keepUnchanged) {
    host_.doTransition(transition, keepUnchanged, true);
}

void SettingsDialog::applyOne(const std::string& name, const PropertyValue& value) {
    apply(SmartPtr<State::Transition>(new State::Transition(name, value)), false);
}

// Ids without a control are skipped, so callers can pass one list whichever of the two dialogs is
// open and whatever its document contains.
void SettingsDialog::setEnabled(const std::vector<const wchar_t*>& ids, bool enabled) {
    for (const wchar_t* id : ids)
        if (SmartPtr<Visible> widget = control(id))
            widget->setEnabled(enabled);
}

void SettingsDialog::setShown(const std::vector<const wchar_t*>& ids, bool shown) {
    for (const wchar_t* id : ids)
        if (SmartPtr<Visible> widget = control(id))
            widget->setVisible(shown);
}

void SettingsDialog::setChecked(const std::wstring& id, bool checked) {
    if (SmartPtr<Toggle> box = control<Toggle>(id))
        box->setChecked(checked);
}

// A missing box counts as unchecked. Callers that must tell the two apart, such as updateOkButton,
// test control() first.
bool SettingsDialog::isChecked(const std::wstring& id) const {
    SmartPtr<Toggle> box = control<Toggle>(id);
    return box && box->isChecked();
}

std::wstring SettingsDialog::nameText() const {
    SmartPtr<TextBox> box = control<TextBox>(L"ImageQualityName");
    return box ? box->getValue() : std::wstring();
}

// Gives an empty id when the combo or its list is missing, and also when the selected index lies
// outside the list, which is checked before selectedItem is called.
std::wstring SettingsDialog::selectedTypeId() const {
    SmartPtr<ComboBox> combo = control<ComboBox>(L"ImageQualityType");
    SmartPtr<ListData> items = combo ? combo->getData() : SmartPtr<ListData>();
    return items && items->selectedIndex() < items->size() ? std::wstring(items->selectedItem().getId())
                                                           : std::wstring();
}

SmartPtr<DefaultListData> SettingsDialog::typeItems() const {
    SmartPtr<ComboBox> combo = control<ComboBox>(L"ImageQualityType");
    return combo ? SmartPtr<DefaultListData>(combo->getData()) : SmartPtr<DefaultListData>();
}

bool SettingsDialog::hasItem(DefaultListData& items, const std::wstring& id) {
    for (uint64_t i = 0; i < items.size(); ++i)
        if (items.at(i).getId() == id)
            return true;
    return false;
}

// A profile without a parent counts as a list of one, which keeps it under the limit that
// showProfileName tests.
size_t SettingsDialog::profileCount() const {
    return profile_.hasParent() ? profile_.getParent().size() : 1;
}

// ---- Name and OK button ----

void SettingsDialog::showProfileName() {
    SmartPtr<TextBox> box = control<TextBox>(L"ImageQualityName");
    if (!box)
        return;
    // An editable profile shows its own stored name. A read-only one gets the caller's suggestion
    // while its list holds fewer than 26 entries: with 25 the suggestion appears, with 26, or with
    // an empty suggestion, the id of the selected type does.
    if (!readOnly)
        box->setValue(settingTextW(profile_["ImageQualityNameText"]));
    else if (profileCount() < 26 && !suggestedName.empty())
        box->setValue(suggestedName);
    else
        box->setValue(selectedTypeId());
}

// Ties OK to the name only while the settings are to be saved: then an empty name blocks it. With
// the box unticked a read-only profile gets OK enabled, since no name is needed, and for an
// editable one the button is left as it is.
void SettingsDialog::updateOkButton() {
    if (!control(L"SaveSettings") || !root_)
        return;
    if (isChecked(L"SaveSettings"))
        root_->setEnabledOkButton(!nameText().empty());
    else if (readOnly)
        root_->setEnabledOkButton(true);
}

void SettingsDialog::userToggledSaveSettings(EventArg<Toggle> event) {
    // Works on the controls alone and sends no transition: ticking makes the naming controls
    // usable and OK dependent on the name, and updateOkButton then covers the unticked case.
    const bool checked = event.getSender().isChecked();
    if (checked && root_)
        root_->setEnabledOkButton(!nameText().empty());
    setEnabled(kNamingControls, checked);
    updateOkButton();
}

void SettingsDialog::userChangedName(SmartPtr<TextChangeEventArg> event) {
    // The text is taken from the event, not from nameText(), so the decision about OK does not
    // depend on what the box reports at this moment.
    const std::wstring text = event->value;
    if (root_ && control(L"SaveSettings")) {
        if (isChecked(L"SaveSettings"))
            root_->setEnabledOkButton(!text.empty());
        else if (readOnly)
            root_->setEnabledOkButton(true);
    }
    // Every change goes to the model, an empty name too; it is the OK button that holds an empty
    // name back, not this transition.
    applyOne("ImageQualityName", PropertyValue(text));
}

// ---- Combo boxes ----

void SettingsDialog::userChangedSelection(EventArg<ComboBox> event) {
    // Relies on a naming rule of the document: the combo's id is the feature and the item's id is
    // the option. A combo that follows it needs no handler of its own; an index outside the list
    // is ignored.
    SmartPtr<ListData> items = event.getSender().getData();
    const size_t index = event.getVarData();
    if (!items || index >= items->size())
        return;
    applyOne(narrow(event.getSender().getId()), PropertyValue(std::wstring(items->at(index).getId())));
}

// Unlike userChangedSelection this stores positions, not item ids, so the order of the entries is
// part of the stored value. The third entry of "RgbSrcProfile" is sent as 2, while index 2 of
// "RenderingIntent" becomes "RelativeColorimetric" and an index past the table becomes "Default".
void SettingsDialog::userChangedColourProfile(EventArg<ComboBox> event) {
    SmartPtr<ListData> items = event.getSender().getData();
    const size_t index = event.getVarData();
    if (!items || index >= items->size())
        return;
    const std::string id = narrow(event.getSender().getId());
    if (id == "RenderingIntent")
        applyOne(id, PropertyValue(index < std::size(kRenderingIntents) ? kRenderingIntents[index] : "Default"));
    else
        applyOne(id, PropertyValue(static_cast<int>(index)));
}

// The reverse of userChangedColourProfile, turning an intent name or a number back into a list
// position.
void SettingsDialog::onModelColourProfileChange(ModelSelectionChange& change) {
    SmartPtr<ComboBox> combo = control<ComboBox>(widen(change.feature));
    SmartPtr<ListData> items = combo ? combo->getData() : SmartPtr<ListData>();
    if (!items)
        return;
    // Stays 0 for an intent that is not in the table, so an unknown name shows the first entry.
    size_t index = 0;
    if (change.feature == "RenderingIntent") {
        for (size_t i = 0; i < std::size(kRenderingIntents); ++i)
            if (settingText(change.newValue) == kRenderingIntents[i])
                index = i;
    } else {
        // Text that is not a number gives 0 and so selects the first entry; a negative number
        // leaves the selection alone.
        const int value = std::atoi(settingText(change.newValue).c_str());
        if (value < 0)
            return;
        index = static_cast<size_t>(value);
    }
    // The stored position may lie beyond a list that is shorter now; the selection then stays
    // where it was.
    if (index < items->size())
        items->setSelectedIndex(index);
}

// Finds the combo by the feature's name and the item by the value's text. A value for which the
// list has no item changes nothing.
void SettingsDialog::onModelComboBoxChange(ModelSelectionChange& change) {
    SmartPtr<ComboBox> combo = control<ComboBox>(widen(change.feature));
    SmartPtr<DefaultListData> items = combo ? combo->getData() : SmartPtr<ListData>();
    if (!items)
        return;
    const std::wstring value = settingTextW(change.newValue);
    for (size_t i = 0; i < items->size(); ++i) {
        if (items->at(i).getId() != value)
            continue;
        if (!items->at(i).isHidden()) {
            items->setSelectedIndex(i);
            return;
        }
        // A hidden choice gives way to the first available one, and the model follows it.
        for (size_t first = 0; first < items->size(); ++first)
            if (items->at(first).getState() == StateNormal) {
                items->setSelectedIndex(first);
                // Selecting the item moves the list; the emitted event carries the same position
                // in the form userChangedSelection reads, so the replacement travels the path of a
                // user's choice. If no item is in the normal state, neither step happens.
                combo->onSelect.emit(EventArg<ComboBox>(combo, first));
                return;
            }
        return;
    }
}

void SettingsDialog::onModelShowAdvancedProfileChange(ModelSelectionChange& change) {
    // Works in one direction: "False" hides the "Advanced" type, and any other value returns
    // without showing it again.
    if (settingText(change.newValue) != "False")
        return;
    if (SmartPtr<DefaultListData> types = typeItems(); types && hasItem(*types, L"Advanced"))
        types->setHidden(L"Advanced", true);
}

// ---- Check boxes ----

void SettingsDialog::userToggledCheckBox(EventArg<Toggle> event) {
    const std::string id = narrow(event.getSender().getId());
    SmartPtr<State::Transition> transition(
        new State::Transition(id, PropertyValue(event.getSender().isChecked() ? "True" : "False")));
    // A choice made by hand also resets the companion feature. Both values travel in one
    // transition, so the model does not pass through a state where just one of them has changed.
    if (id == "AutoTrapping")
        transition->addValueTransition("AutoTrappingSetForCvNModel", PropertyValue("False"));
    apply(transition, false);
}

// The box's id is itself the option, and its checked state is not read.
// onModelAdvancedProfileChange sets the ticks, which makes the boxes behave as alternatives.
void SettingsDialog::userToggledProfileSource(EventArg<Toggle> event) {
    applyOne("AdvancedProfile", PropertyValue(std::wstring(event.getSender().getId())));
}

// Maps a check box and a combo onto one feature whose off value is "None". Unticking with "Auto"
// selected stores "Auto" in the memory and sends "None"; ticking again sends "Auto". Before any
// unticking the memory holds the field's initial value. It is passed by reference so that it
// outlives the event.
void SettingsDialog::toggleMemory(EventArg<Toggle>& event, const char* feature, const wchar_t* combo,
                                  std::wstring& memory) {
    if (event.getSender().isChecked()) {
        applyOne(feature, PropertyValue(memory));
        return;
    }
    // The selection has to be read before "None" is applied, because the model's answer to that
    // transition may move the combo.
    if (SmartPtr<ComboBox> box = control<ComboBox>(combo))
        if (SmartPtr<ListData> items = box->getData(); items && items->selectedIndex() < items->size())
            memory = items->selectedItem().getId();
    applyOne(feature, PropertyValue("None"));
}

void SettingsDialog::userToggledPureBlack(EventArg<Toggle> event) {
    toggleMemory(event, "PureBlack", L"PureBlack", pureBlackMemory_);
}

void SettingsDialog::userToggledBlackOverPrint(EventArg<Toggle> event) {
    toggleMemory(event, "BlackOverPrint", L"BlackOverPrint", blackOverPrintMemory_);
}

// "PureGray" depends on pure black: when the value becomes "None" its box is cleared as well as
// disabled, so it does not stay ticked while out of reach.
void SettingsDialog::onModelPureBlackChange(ModelSelectionChange& change) {
    const bool on = settingText(change.newValue) != "None";
    if (!on)
        setChecked(L"PureGray", false);
    setChecked(L"PureBlackChk", on);
    setEnabled({L"PureBlack", L"PureBlackLabel", L"PureGray"}, on);
}

void SettingsDialog::onModelBlackOverPrintChange(ModelSelectionChange& change) {
    // The value alone is not enough: with OutputPDL at "PCLXL" a stored "Text_Graphics" still
    // shows as unticked and disabled, though the model keeps it.
    const bool on = settingText(change.newValue) != "None" && model("OutputPDL") == "PS";
    setChecked(L"BlackOverPrintChk", on);
    setEnabled({L"BlackOverPrint", L"BlackOverPrintLabel"}, on);
}

// The monochrome dialog has the black row alone, so the colour rows and the step-all buttons are
// addressed only for colour models.
void SettingsDialog::setBalanceSliders(bool on) {
    if (!monochrome_)
        setEnabled(joined({kColourBalanceRows, kStepAllControls}), on);
    setEnabled({L"BlackLabel", L"BlackScroll"}, on);
}

// Ticks the box named like the feature, then handles the features on which other controls depend.
// The tick uses the lenient readsTrue, whereas the branches below compare the exact text.
void SettingsDialog::onModelCheckBoxChange(ModelSelectionChange& change) {
    const std::string& feature = change.feature;
    const std::string value = settingText(change.newValue);
    const bool on = readsTrue(change.newValue);
    setChecked(widen(feature), on);
    if (feature == "SharpnessOn") {
        setEnabled({L"SharpnessScroll"}, on);
        // Switching sharpness off also resets what is displayed: the text goes to 0 and the slider
        // to position 100. Only the controls are set here; no transition is sent.
        if (value == "False") {
            if (SmartPtr<TextBox> box = control<TextBox>(L"Sharpness"))
                box->setValue(L"0");
            if (SmartPtr<ScrollBar> slider = control<ScrollBar>(L"SharpnessScroll")) {
                slider->setPos(100);
                slider->setEnabled(false);
            }
        }
    } else if (feature == "ColourBalanceDetail") {
        setEnabled({L"ColourBalanceDetailEdit"}, value != "False");
        const bool blackWhite = model("Color") == "Black-White";
        // This call must come before the black-and-white case. With Color at "Black-White" and the
        // detail at "False" it disables every row, after which the block below gives back the
        // black row and the step-all buttons and leaves cyan, magenta and yellow disabled.
        setBalanceSliders(value == "False" && !blackWhite);
        if (!on && blackWhite) {
            setEnabled({L"BlackLabel", L"BlackScroll"}, true);
            if (!monochrome_)
                setEnabled(kStepAllControls, true);
        }
    } else if (feature == "SaveSettings" && value == "False") {
        // Besides disabling the naming controls this puts the name box back to what
        // showProfileName chooses, so a half-typed name does not linger.
        setEnabled(kNamingControls, false);
        showProfileName();
    } else if (feature == "AutoTrapping") {
        // Overrides the tick set at the top: for this feature just the exact text "True" counts,
        // and "1" or "true" ends up unticked.
        setChecked(L"AutoTrapping", value == "True");
    }
}

void SettingsDialog::userToggledBalanceDetail(EventArg<Toggle> event) {
    // The controls are switched before the transition is sent, without regard to Color. Whatever
    // the model answers comes afterwards, so onModelCheckBoxChange, which does look at Color, can
    // correct the rows.
    const bool checked = event.getSender().isChecked();
    setBalanceSliders(!checked);
    setEnabled({L"ColourBalanceDetailEdit"}, checked);
    applyOne(narrow(event.getSender().getId()), PropertyValue(checked ? "True" : "False"));
}

void SettingsDialog::userToggledSharpness(EventArg<Toggle> event) {
    const bool checked = event.getSender().isChecked();
    // Enables or disables the slider at once; resetting the value and position is left to
    // onModelCheckBoxChange when the model reports "False".
    setEnabled({L"SharpnessScroll"}, checked);
    applyOne(narrow(event.getSender().getId()), PropertyValue(checked ? "True" : "False"));
}

// ---- Group enabling and layouts ----

void SettingsDialog::updateGroupEnabling(std::string group) {
    const std::string colour = model("Color");
    // Two different tests: "TwinColor" still allows the balance rows but is not full colour. So
    // with "TwinColor" and the detail off, cyan, magenta and yellow stay usable while saturation
    // is disabled.
    const bool balanceOn = colour != "Black-White" && model("ColourBalanceDetail") != "True";
    const bool fullColour = colour != "Black-White" && colour != "TwinColor";
    if (group == "ColourBalance" || group == "All")
        setEnabled(kColourBalanceRows, balanceOn);
    if (group == "ImageAttribute" || group == "All")
        setEnabled({L"SaturationScroll", L"SaturationLabel"}, fullColour);
    // From here on the group name no longer matters. These steps only disable and hide; nothing in
    // this method brings the controls back when Color returns to full colour.
    if (!fullColour ||
        (settingText(host_.getConfig()["UIMode"]) == "PDC" && model("ModelSelection") == "Universal"))
        setEnabled({L"SaveSettings"}, false);
    if (!fullColour)
        setShown({L"PostscriptOverPrint", L"BlackOverPrintChk", L"BlackOverPrintLabel", L"BlackOverPrint",
                  L"PureBlackLabel", L"PureBlackChk", L"PureGray", L"PureBlack", L"PureBlackSeperator",
                  L"BlackOverPrintSeperator", L"PostscriptOverPrintSeperator"},
                 false);
}

// Sets visibility only; onModelBlackOverPrintChange decides whether the controls are enabled. On
// "PS" this shows controls that updateGroupEnabling hides for reduced colour, so running it after
// that method undoes part of the hiding.
void SettingsDialog::layoutBlackOverPrint() {
    setShown({L"BlackOverPrintChk", L"BlackOverPrintLabel", L"BlackOverPrint", L"BlackOverPrintSeperator"},
             model("OutputPDL") == "PS");
}

// Chooses the shape of the colour-management page from the family and OutputPDL. It enables all
// the sources it shows; narrowing them to the chosen one is the work of
// onModelAdvancedProfileChange. For a family outside the large ones, "PCLXL" changes nothing here.
void SettingsDialog::layoutColourProfiles() {
    const std::string pdl = model("OutputPDL");
    const std::vector<const wchar_t*> frames = {L"sourceprofiles", L"printerprofile", L"imgrgb", L"imgcmyk",
                                                L"imgdest"};
    const std::vector<const wchar_t*> printerControls =
        joined({kPrinterProfileCombos, kProfileLabels, {L"DeviceColourOnly"}});
    const auto showAndEnable = [&](const std::vector<const wchar_t*>& ids, bool on) {
        setShown(ids, on);
        setEnabled(ids, on);
    };
    if (largeColourProfileFamily()) {
        // True for everything except "PCLXL", not just for "PS".
        const bool ps = pdl != "PCLXL";
        setShown(frames, ps);
        showAndEnable(joined({printerControls, {L"srcprinterprofiles", L"customizedrgbprofile",
                                                L"CustRgbSrcProfile"}}),
                      ps);
        showAndEnable({L"lblsrcprinterprofiles"}, false);
        // The plain label takes the place of the "customizedrgbprofile" box on "PCLXL", where
        // there is no second source to choose between.
        showAndEnable({L"lblcustomizedrgbprofile"}, !ps);
        // The joined list above has just hidden and disabled this combo together with the rest. On
        // "PCLXL" it is the one choice that remains, so it must be turned back on after that call.
        if (pdl == "PCLXL")
            showAndEnable({L"CustRgbSrcProfile"}, true);
        setProfilePictures(*this, ps);
    } else if (pdl != "PCLXL") {
        setShown(frames, true);
        showAndEnable(printerControls, true);
        showAndEnable({L"srcprinterprofiles", L"customizedrgbprofile", L"CustRgbSrcProfile",
                       L"lblcustomizedrgbprofile"},
                      false);
        setProfilePictures(*this, true);
    }
}

void SettingsDialog::setProfileImage(const std::wstring& id, const std::wstring& name) {
    SmartPtr<StaticImage> picture = control<StaticImage>(id);
    if (!picture)
        return;
    // The name becomes a bitmap file: "3701_RGB_Gray" loads "3701_RGB_Gray.bmp". Loading comes
    // before the picture is touched, so if no image is returned the current one stays.
    SmartPtr<Image> image =
        host_.getToolkit()->loadImage(L"chrome://imagequality/content/bitmaps/" + name + L".bmp");
    if (!image)
        return;
    picture->setImage(image);
    picture->invalidateTree();
    picture->validate();
    picture->forceWindowRedraw();
}

void SettingsDialog::onModelAdvancedProfileChange(ModelSelectionChange& change) {
    // Both values are ids of check boxes. The old one is cleared first so that a change reporting
    // the same old and new value still ends with the box ticked.
    setChecked(settingTextW(change.oldValue), false);
    setChecked(settingTextW(change.newValue), true);
    if (!largeColourProfileFamily() || model("OutputPDL") == "PCLXL")
        return;
    // The customised RGB profile and the printer profiles exclude each other: choosing
    // "customizedrgbprofile" disables the four combos with their labels and greys the pictures,
    // and any other value does the reverse.
    const bool custom = settingText(change.newValue) == "customizedrgbprofile";
    setEnabled(joined({kPrinterProfileCombos, kProfileLabels, {L"DeviceColourOnly"}}), !custom);
    setProfilePictures(*this, !custom);
    setEnabled({L"CustRgbSrcProfile"}, custom);
}

// ---- Enablement rules ----

void SettingsDialog::onModelSaveSettingsEnable(ModelEnableChange& change) {
    // Saving is possible only if the option "True" can be chosen, so events about other options
    // are ignored.
    if (settingText(change.option) == "True")
        setEnabled({L"SaveSettings"}, change.enabled);
}

// The monochrome dialog ignores which option the event names and asks the model about both; the
// colour dialog takes the event's own state and skips the one for "False".
void SettingsDialog::onModelSharpnessOnEnable(ModelEnableChange& change) {
    Model& m = *host_.model();
    if (monochrome_)
        setEnabled({L"SharpnessOn"}, m.getEnabled("SharpnessOn", "False") && m.getEnabled("SharpnessOn", "True"));
    else if (settingText(change.option) != "False")
        setEnabled({L"SharpnessOn"}, change.enabled);
}

// A check box makes sense only while both of its values are allowed; with one of them blocked
// there is nothing to toggle. The good case enables the box but does not show it again after an
// earlier call has hidden it.
void SettingsDialog::enableWhenBothOptions(const char* feature, bool hideOnCv3) {
    Model& m = *host_.model();
    // Kept in a local because the lists below hold bare pointers into this string, which must stay
    // alive until setEnabled and setShown return.
    const std::wstring id = widen(feature);
    if (m.getEnabled(feature, "False") && m.getEnabled(feature, "True")) {
        setEnabled({id.c_str()}, true);
        return;
    }
    setEnabled({id.c_str()}, false);
    if (hideOnCv3)
        setShown({id.c_str()}, false);
}

// The event is not used: it concerns a single option, while the rule needs the state of both,
// which enableWhenBothOptions reads from the model.
void SettingsDialog::onModelAutoTrappingEnable(ModelEnableChange&) {
    enableWhenBothOptions("AutoTrapping", model("EX-VQAge") == "Cv3" || model("EX-TOLVAge") == "Cv3");
}

void SettingsDialog::onModelRedSealModeEnable(ModelEnableChange&) {
    enableWhenBothOptions("RedSealMode", model("EX-VQAge") == "Cv3" || model("EX-TOLVAge") == "Cv3");
}

void SettingsDialog::onModelPostscriptOverPrintEnable(ModelEnableChange&) {
    Model& m = *host_.model();
    const bool ps = model("DriverTech") == "PSCRIPT";
    // Other driver technologies than "PSCRIPT" leave the box untouched even when both values are
    // allowed. When one is blocked, the box is disabled for all, and also hidden for them and for
    // "Cv3".
    if (m.getEnabled("PostscriptOverPrint", "False") && m.getEnabled("PostscriptOverPrint", "True")) {
        if (ps)
            setEnabled({L"PostscriptOverPrint"}, true);
        return;
    }
    setEnabled({L"PostscriptOverPrint"}, false);
    if (model("EX-VQAge") == "Cv3" || model("EX-TOLVAge") == "Cv3" || !ps)
        setShown({L"PostscriptOverPrint"}, false);
}

void SettingsDialog::onModelResolutionEnable(ModelEnableChange& change) {
    SmartPtr<ComboBox> combo = control<ComboBox>(L"Resolution");
    SmartPtr<DefaultListData> items = combo ? combo->getData() : SmartPtr<ListData>();
    const std::wstring option = settingTextW(change.option);
    if (!items)
        return;
    for (size_t i = 0; i < items->size(); ++i)
        if (items->at(i).getId() == option) {
            // Stowage jobs rule out these two resolutions whatever the event says: "_1200dpi"
            // reported as enabled is still hidden while PrintJob is "Stowage".
            const bool stowage = (option == L"_1200dpi" || option == L"_600x1200dpi") && model("PrintJob") == "Stowage";
            items->setHidden(i, stowage || !change.enabled);
            return;
        }
}

void SettingsDialog::onModelRedSealModeSupportEnable(ModelEnableChange& change) {
    if (settingText(change.option) != "True" || !change.enabled)
        return;
    // Follows the option as soon as it becomes available. The test for "False" keeps a value that
    // is already "True" from being applied again, and the model is asked once more whether "True"
    // is allowed at this moment.
    if (model("RedSealModeSupport") == "False" && host_.model()->getEnabled("RedSealModeSupport", "True"))
        applyOne("RedSealModeSupport", PropertyValue("True"));
}

// ---- Values, profile lists, defaults ----

void SettingsDialog::applyValue(std::string name, std::string value) {
    // The text box and the feature have different names here; restoreDefaults makes the same
    // translation.
    if (name == "SaturationText")
        name = "Saturation";
    SmartPtr<State::Transition> transition(new State::Transition(name, PropertyValue(value)));
    // An overall colour value also sets its three ranges. "CyanText" with "5" sends CyanText,
    // CyanLow, CyanMid and CyanHigh, all 5, in one transition; a name such as "Sharpness" goes
    // alone.
    for (const char* colour : {"Cyan", "Magenta", "Yellow", "Black"})
        if (name == std::string(colour) + "Text")
            for (const char* range : {"Low", "Mid", "High"})
                transition->addValueTransition(std::string(colour) + range, PropertyValue(value));
    apply(transition, true);
}

void SettingsDialog::fillProfileCombo(SmartPtr<ComboBox> combo, std::vector<std::wstring> names) {
    SmartPtr<DefaultListData> items = combo ? combo->getData() : SmartPtr<ListData>();
    if (!items)
        return;
    fillProfileList(*items, names);
    combo->getPreferredSize();
}

// Loads the defaults document, picks the entry that fits the current profile, merges the printer's
// own defaults into it and applies the requested names as one transition. The caller's list is
// consumed, so it has to be filled again before each call.
void SettingsDialog::restoreDefaults(std::vector<std::string>& names) {
    try {
        const bool large = largeFamily();
        PropertyManager defaults;
        defaults.load(host_.getToolkit()->getURLResolver().resolve(
            std::wstring(monochrome_ ? L"chrome://imagequality/content/monochrome_iq.xml"
                                     : L"chrome://imagequality/content/imagequality.xml")));
        // Later steps win: first the entry selected in the parent window's list, then "General_BW"
        // for reduced colour, then "General_Mono" for the monochrome dialog. Without a parent or a
        // list the key starts out empty.
        std::wstring key;
        SmartPtr<RichList> list;
        if (RawPtr<GUI> tab = gui_->getParent())
            list = tab->findComponent(L"ImageQualityList");
        if (list)
            key = list->getAttribute(L"selectedItem");
        const std::string colour = model("Color");
        if (colour == "TwinColor" || colour == "Black-White")
            key = L"General_BW";
        if (monochrome_)
            key = L"General_Mono";
        // The type comes from the profile's sibling under that key if there is one, otherwise from
        // the profile itself.
        const std::string type =
            profile_.hasParent() && profile_.getParent().exists(key)
                ? settingText(std::as_const(profile_.getParent())[key]["ImageQualityType"])
                : settingText(profile_["ImageQualityType"]);
        Property* entry = nullptr;
        for (auto& [name, candidate] : defaults) {
            // "General_BW" is matched by name alone. Other keys match by image quality type, and
            // "General_Mono" also by name; the first matching entry is taken.
            const bool matches = key == L"General_BW" ? name == "General_BW"
                                                      : (candidate.exists("ImageQualityType") &&
                                                         settingText(candidate["ImageQualityType"]) == type) ||
                                                            (key == L"General_Mono" && name == "General_Mono");
            if (matches) {
                // Points into the local defaults, so it must not be used beyond this try block.
                entry = &candidate;
                break;
            }
        }
        if (entry) {
            const File path = printerDefaultsFile(host_.getConfig());
            if (path.exists()) {
                PropertyManager printerDefaults;
                printerDefaults.load(path);
                // Must happen before the values are read below, so that the printer's file has its
                // say in them. Without that file the entry is used as loaded.
                entry->merge(printerDefaults);
            }
            SmartPtr<State::Transition> transition(new State::Transition());
            // Iterates over copies, so the renaming below does not alter the caller's list.
            for (std::string name : names) {
                if (name == "SaturationText")
                    name = "Saturation";
                // A name the entry does not know is left out of the transition, and the model
                // keeps its present value for it.
                if (!entry->exists(name))
                    continue;
                // Large families get "True" whatever the entry says, though only if the entry has
                // the feature at all. The type returns to openingType_ instead of the entry's own
                // value.
                if (name == "AutoTrapping" && large)
                    transition->addValueTransition(name, PropertyValue("True"));
                else if (name == "ImageQualityType")
                    transition->addValueTransition(name, PropertyValue(openingType_));
                else
                    transition->addValueTransition(name, PropertyValue(settingText((*entry)[name])));
            }
            apply(transition, true);
        }
    } catch (const Services::URLException&) {
        // No defaults document: nothing is restored.
    }
    // Reached after a failed load too, as is the clearing of the list: the button is refreshed and
    // the names are dropped whether or not anything was restored.
    updateOkButton();
    names.clear();
}

} // namespace Qvist::XUL
