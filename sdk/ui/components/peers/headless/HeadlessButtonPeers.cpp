/*
 * Button-like widgets get peers that draw nothing and turn each setter into log lines through the
 * trace helpers of HeadlessPeer. No value is stored, so nothing set here can be read back.
 * Construction runs down the class chain and each traced level writes its own closed
 * Entering/Exiting pair: a check box logs HeadlessPeer, HeadlessToggle, then HeadlessCheckBox.
 */
#include "ui/components/peers/headless/HeadlessButtonPeers.h"

#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/ColorPicker.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/buttons/ToggleButton.h"

namespace Qvist::XUL {

namespace {

// An image is named by its id; a widget without one passes an empty image.
void traceImage(const char* name, const SmartPtr<Image>& image) {
    // Declared before the value line so that the line falls between Entering and Exiting.
    HeadlessPeer::Trace trace(name);
    HeadlessPeer::info("image = %s\n", image ? image->getId().c_str() : HeadlessPeer::kNone);
}

} // namespace

void HeadlessButton::setLabel(const std::wstring& label) {
    traceText("Qvist::XUL::HeadlessButton::setLabel", "label = %s\n", label);
}

void HeadlessButton::setImage(SmartPtr<Image> image) {
    traceImage("Qvist::XUL::HeadlessButton::setImage", image);
}

void HeadlessButton::DisabledButtonImageColor(bool greyed) {
    traceFlag("Qvist::XUL::HeadlessButton::DisabledButtonImageColor", "imagecolorflag = %d\n", greyed);
}

// owner.get() yields a raw pointer that converts to the base's widget class, which needs the full
// ColorPicker definition included above.
HeadlessColorPicker::HeadlessColorPicker(RawPtr<ColorPicker> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessButton(owner.get(), parent) {
    Trace trace("Qvist::XUL::HeadlessColorPicker::HeadlessColorPicker");
}

void HeadlessColorPicker::showPalette() {
    traceCall("Qvist::XUL::HeadlessColorPicker::showPalette");
}

void HeadlessToggle::setLabel(const std::wstring& label) {
    traceText("Qvist::XUL::HeadlessToggle::setLabel", "label = %s\n", label);
}

void HeadlessToggle::setImage(SmartPtr<Image> image) {
    traceImage("Qvist::XUL::HeadlessToggle::setImage", image);
}

void HeadlessToggle::setChecked(bool checked) {
    traceFlag("Qvist::XUL::HeadlessToggle::setChecked", "checked = %d\n", checked);
}

HeadlessCheckBox::HeadlessCheckBox(RawPtr<CheckBox> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessToggle(owner.get(), parent) {
    Trace trace("Qvist::XUL::HeadlessCheckBox::HeadlessCheckBox");
}

// Runs before the HeadlessToggle and HeadlessPeer destructors, so its pair comes first when a
// check box is destroyed.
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
