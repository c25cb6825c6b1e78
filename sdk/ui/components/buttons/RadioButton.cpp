#include "ui/components/buttons/RadioButton.h"

namespace Qvist::XUL {

RadioButton::RadioButton(SmartPtr<Toolkit> toolkit) : Toggle(toolkit) {}

RadioButton::RadioButton(SmartPtr<Toolkit> toolkit, SmartPtr<RadioGroup> newGroup)
    : Toggle(toolkit), group(newGroup) {
    join();
}

RadioButton::RadioButton(SmartPtr<Toolkit> toolkit, const std::wstring& label, SmartPtr<RadioGroup> newGroup)
    : Toggle(toolkit, label), group(newGroup) {
    join();
}

RadioButton::~RadioButton() {
    leave();
}

// A group knows its members through the operations of its own class.
void RadioButton::join() {
    if (SmartPtr<RadioGroupV2> ordered = group)
        ordered->addButton(this);
    else if (group)
        group->addButton(this);
}

void RadioButton::leave() {
    if (SmartPtr<RadioGroupV2> ordered = group)
        ordered->removeButton(this);
    else if (group)
        group->removeButton(this);
}

void RadioButton::selectInGroup() {
    if (SmartPtr<RadioGroupV2> ordered = group)
        ordered->selectButton(this);
    else if (group)
        group->selectButton(this);
}

void RadioButton::attachGroup(SmartPtr<RadioGroup> newGroup) {
    leave();
    group = newGroup;
    join();
}

void RadioButton::detachGroup() {
    leave();
    group = SmartPtr<RadioGroup>();
}

void RadioButton::setChecked(bool value) {
    if (value == checked)
        return;
    Toggle::setChecked(value);
    if (value)
        selectInGroup();
}

void RadioButton::realise() {
    peer = constructPeer("RadioButton");
    const bool state = checked;
    setLabel(label);
    setImage(image);
    Toggle::setChecked(state);
    if (state)
        selectInGroup();
}

void RadioButton::setAttribute(const std::wstring& key, const std::wstring& value) {
    if (key == L"click") {
        if (checked)
            onChange.emit(EventArg<Toggle>(SmartPtr<Toggle>(this)));
        onClick.emit(EventArg<Toggle>(SmartPtr<Toggle>(this)));
    } else {
        Toggle::setAttribute(key, value);
    }
}

} // namespace Qvist::XUL
