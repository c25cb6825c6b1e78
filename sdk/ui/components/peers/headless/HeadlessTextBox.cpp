#include "ui/components/peers/headless/HeadlessTextBox.h"

#include "core/TextConv.h"
#include "ui/components/text/TextBox.h"

namespace Qvist::XUL {

HeadlessTextBox::HeadlessTextBox(RawPtr<TextBox> owner, SmartPtr<HeadlessPeer>)
    : HeadlessPeer(owner.get()), textBox_(owner) {
    Trace trace("Qvist::XUL::HeadlessTextBox::HeadlessTextBox");
}

HeadlessTextBox::~HeadlessTextBox() {
    Trace trace("Qvist::XUL::HeadlessTextBox::~HeadlessTextBox");
}

void HeadlessTextBox::setValue(const std::wstring& value) {
    Trace trace("Qvist::XUL::HeadlessTextBox::setValue");
    // Without a text box to ask, the value may be a password as well.
    bool secret = !textBox_ || textBox_->isPassword();
    info("value = %s\n", secret ? kPasswordMask : narrow(value).c_str());
}

void HeadlessTextBox::setMaxLen(uint64_t length) {
    Trace trace("Qvist::XUL::HeadlessTextBox::setMaxLen");
    info("max len = %u\n", static_cast<unsigned>(length));
}

void HeadlessTextBox::setPassword(bool password) {
    Trace trace("Qvist::XUL::HeadlessTextBox::setPassword");
    info("password = %d\n", password ? 1 : 0);
}

void HeadlessTextBox::setReadonly(bool readonly) {
    Trace trace("Qvist::XUL::HeadlessTextBox::setReadonly");
    info("readonly = %d\n", readonly ? 1 : 0);
}

void HeadlessTextBox::setCarat(uint64_t position) {
    Trace trace("Qvist::XUL::HeadlessTextBox::setCarat");
    info("setCarat = %u\n", static_cast<unsigned>(position));
}

void HeadlessTextBox::setSelection(int start, int end) {
    Trace trace("Qvist::XUL::HeadlessTextBox::setSelection");
    info("Beginvalue = %d\n", start);
    info("EndValue = %d\n", end);
}

} // namespace Qvist::XUL
