/*
 * Records the calls that set labels, images and states on button, toggle, label and image peers,
 * each as a name and a text value, and plays the user's part by driving the component behind the
 * peer. The set methods only record. The toggle, radio button and palette actions change the
 * component first and raise its events afterwards, so handlers see the new state.
 */
#include "testing/RecordingButtonPeers.h"

#include "core/TextConv.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/ColorPicker.h"
#include "ui/components/buttons/RadioButton.h"

using Qvist::SmartPtr;
using namespace Qvist::XUL;

namespace QvTesting {

namespace {

// A null image is written as "none", so an image peer given its first image "a" records "a
// previous=none".
std::string imageText(const SmartPtr<Qvist::Image>& image) {
    return image ? image->getId() : std::string("none");
}

} // namespace

void RecordingButtonPeer::setLabel(const std::wstring& label) {
    record("setLabel", Qvist::narrow(label));
}

void RecordingButtonPeer::setImage(SmartPtr<Qvist::Image> image) {
    record("setImage", imageText(image));
}

void RecordingButtonPeer::DisabledButtonImageColor(bool colour) {
    record("DisabledButtonImageColor", Qvist::stringify(colour));
}

void RecordingButtonPeer::userClick() {
    ownerOf<Button>(*this).clickSequence();
}

void RecordingColorPickerPeer::showPalette() {
    record("showPalette");
    // answer_ is kept after use, so later openings confirm the same colour until answerWith
    // changes it.
    if (!answer_)
        return;
    ColorPicker& picker = ownerOf<ColorPicker>(*this);
    picker.setColor(*answer_);
    picker.onChange.emit(Qvist::EventArg<ColorPicker>(SmartPtr<ColorPicker>(&picker)));
}

void RecordingTogglePeer::setLabel(const std::wstring& label) {
    record("setLabel", Qvist::narrow(label));
}

void RecordingTogglePeer::setImage(SmartPtr<Qvist::Image> image) {
    record("setImage", imageText(image));
}

void RecordingTogglePeer::setChecked(bool checked) {
    record("setChecked", Qvist::stringify(checked));
}

void RecordingTogglePeer::userClick() {
    Toggle& toggle = ownerOf<Toggle>(*this);
    toggle.setChecked(!toggle.isChecked());
    toggle.emitChangeAndClick();
}

void RecordingRadioButtonPeer::userClick() {
    RadioButton& button = ownerOf<RadioButton>(*this);
    // No event is raised for a button already checked, while a click on a plain toggle would
    // uncheck it.
    if (button.isChecked())
        return;
    button.setChecked(true);
    button.emitChangeAndClick();
}

void RecordingRadioButtonPeer::pressArrow(bool forward) {
    RadioButton& button = ownerOf<RadioButton>(*this);
    SmartPtr<RadioGroupV2> group = button.getGroup();
    if (!group)
        return;
    // The group moves the selection; the events are then raised on the button reached, not on the
    // one whose key was pressed. Without a group the key does nothing.
    Qvist::RawPtr<RadioButton> reached =
        forward ? group->selectNext(&button) : group->selectPrevious(&button);
    reached->emitChangeAndClick();
    // The focus is noted on the reached button's own peer, and skipped when there is none.
    if (SmartPtr<RecordingRadioButtonPeer> reachedPeer = reached->getPeer())
        reachedPeer->record("focus");
}

void RecordingLabelPeer::setLabel(const std::wstring& label) {
    record("setLabel", Qvist::narrow(label));
}

void RecordingLabelPeer::setHref(bool href) {
    record("setHref", Qvist::stringify(href));
}

void RecordingImagePeer::setImage(SmartPtr<Qvist::Image> image, SmartPtr<Qvist::Image> previous) {
    record("setImage", imageText(image) + " previous=" + imageText(previous));
}

void RecordingImagePeer::userDrop(SmartPtr<Qvist::RefCount> object) {
    getComponent()->doDrop(object);
}

// RecordingTogglePeer is not registered itself; its three subclasses stand for the concrete kinds.
void addButtonKinds(RecordingPeerFactory& factory) {
    factory.addKind<RecordingButtonPeer>("Button");
    factory.addKind<RecordingColorPickerPeer>("ColorPicker");
    factory.addKind<RecordingCheckBoxPeer>("CheckBox");
    factory.addKind<RecordingToggleButtonPeer>("ToggleButton");
    factory.addKind<RecordingRadioButtonPeer>("RadioButton");
    factory.addKind<RecordingLabelPeer>("Label");
    factory.addKind<RecordingDescriptionPeer>("Description");
    factory.addKind<RecordingImagePeer>("StaticImage");
    factory.addKind<RecordingSeparatorPeer>("Separator");
    factory.addKind<RecordingSpacerPeer>("Spacer");
}

} // namespace QvTesting
