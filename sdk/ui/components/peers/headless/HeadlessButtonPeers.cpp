#include "ui/components/peers/headless/HeadlessButtonPeers.h"

#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/ColorPicker.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/buttons/ToggleButton.h"

namespace Qvist::XUL {

namespace {

void imageLine(const SmartPtr<Image>& image) {
    HeadlessPeer::info("image = %s\n", image ? image->getId().c_str() : HeadlessPeer::kNone);
}

} // namespace

HeadlessButton::HeadlessButton(RawPtr<Button> owner, SmartPtr<HeadlessPeer>) : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessButton::HeadlessButton");
}

HeadlessButton::~HeadlessButton() {
    Trace trace("Qvist::XUL::HeadlessButton::~HeadlessButton");
}

void HeadlessButton::setLabel(const std::wstring& label) {
    Trace trace("Qvist::XUL::HeadlessButton::setLabel");
    infoText("label = %s\n", label);
}

void HeadlessButton::setImage(SmartPtr<Image> image) {
    Trace trace("Qvist::XUL::HeadlessButton::setImage");
    imageLine(image);
}

void HeadlessButton::DisabledButtonImageColor(bool greyed) {
    Trace trace("Qvist::XUL::HeadlessButton::DisabledButtonImageColor");
    info("imagecolorflag = %d\n", greyed ? 1 : 0);
}

HeadlessColorPicker::HeadlessColorPicker(RawPtr<ColorPicker> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessButton(owner.get(), parent) {
    Trace trace("Qvist::XUL::HeadlessColorPicker::HeadlessColorPicker");
}

void HeadlessColorPicker::showPalette() {
    Trace trace("Qvist::XUL::HeadlessColorPicker::showPalette");
}

HeadlessToggle::HeadlessToggle(RawPtr<Toggle> owner, SmartPtr<HeadlessPeer>) : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessToggle::HeadlessToggle");
}

HeadlessToggle::~HeadlessToggle() {
    Trace trace("Qvist::XUL::HeadlessToggle::~HeadlessToggle");
}

void HeadlessToggle::setLabel(const std::wstring& label) {
    Trace trace("Qvist::XUL::HeadlessToggle::setLabel");
    infoText("label = %s\n", label);
}

void HeadlessToggle::setImage(SmartPtr<Image> image) {
    Trace trace("Qvist::XUL::HeadlessToggle::setImage");
    imageLine(image);
}

void HeadlessToggle::setChecked(bool checked) {
    Trace trace("Qvist::XUL::HeadlessToggle::setChecked");
    info("checked = %d\n", checked ? 1 : 0);
}

HeadlessCheckBox::HeadlessCheckBox(RawPtr<CheckBox> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessToggle(owner.get(), parent) {
    Trace trace("Qvist::XUL::HeadlessCheckBox::HeadlessCheckBox");
}

HeadlessCheckBox::~HeadlessCheckBox() {
    Trace trace("Qvist::XUL::HeadlessCheckBox::~HeadlessCheckBox");
}

HeadlessRadioButton::HeadlessRadioButton(RawPtr<RadioButton> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessToggle(owner.get(), parent) {
    Trace trace("Qvist::XUL::HeadlessRadioButton::HeadlessRadioButton");
}

HeadlessRadioButton::~HeadlessRadioButton() {
    Trace trace("Qvist::XUL::HeadlessRadioButton::~HeadlessRadioButton");
}

HeadlessToggleButton::HeadlessToggleButton(RawPtr<ToggleButton> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessToggle(owner.get(), parent) {
    Trace trace("Qvist::XUL::HeadlessToggleButton::HeadlessToggleButton");
}

HeadlessToggleButton::~HeadlessToggleButton() {
    Trace trace("Qvist::XUL::HeadlessToggleButton::~HeadlessToggleButton");
}

} // namespace Qvist::XUL
