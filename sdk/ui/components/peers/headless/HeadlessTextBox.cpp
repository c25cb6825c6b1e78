/*
 * Logs the calls made on a text box and hides the text when it may be a password. Whether to hide
 * it is asked of the text box at each setValue call; setPassword only logs its flag and does not
 * affect the mask.
 */
#include "ui/components/peers/headless/HeadlessTextBox.h"

#include "ui/components/text/TextBox.h"

namespace Qvist::XUL {

// The owner goes to the base and is also kept here with its own type, because setValue needs
// isPassword.
HeadlessTextBox::HeadlessTextBox(RawPtr<TextBox> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessKind(owner, parent), textBox_(owner) {}

void HeadlessTextBox::setValue(const std::wstring& value) {
    Trace trace("Qvist::XUL::HeadlessTextBox::setValue");
    // Without a text box to ask, the value may be a password as well.
    if (!textBox_ || textBox_->isPassword())
        info("value = %s\n", kPasswordMask);
    else
        infoText("value = %s\n", value);
}

void HeadlessTextBox::setMaxLen(uint64_t length) {
    traceUnsigned("Qvist::XUL::HeadlessTextBox::setMaxLen", "max len = %u\n", length);
}

void HeadlessTextBox::setPassword(bool password) {
    traceFlag("Qvist::XUL::HeadlessTextBox::setPassword", "password = %d\n", password);
}

void HeadlessTextBox::setReadonly(bool readonly) {
    traceFlag("Qvist::XUL::HeadlessTextBox::setReadonly", "readonly = %d\n", readonly);
}

void HeadlessTextBox::setCarat(uint64_t position) {
    traceUnsigned("Qvist::XUL::HeadlessTextBox::setCarat", "setCarat = %u\n", position);
}

// Both ends are written as given, unordered and unchecked, within one trace.
void HeadlessTextBox::setSelection(int start, int end) {
    Trace trace("Qvist::XUL::HeadlessTextBox::setSelection");
    info("Beginvalue = %d\n", start);
    info("EndValue = %d\n", end);
}

} // namespace Qvist::XUL
