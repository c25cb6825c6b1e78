/*
 * Turns the calls made on a date and time picker or a tab panel into log lines and does nothing
 * else with them. Each method passes its own qualified name, a printf-style format and the value
 * to a trace helper chosen by the value's type; dates go through the local traceDate. No value is
 * stored, so the calls may come in any order.
 */
#include "ui/components/peers/headless/HeadlessPickerPeers.h"

#include "ui/components/pickers/DateTime.h"

namespace Qvist::XUL {

namespace {

// A date written in its text form.
void traceDate(const char* name, const char* format, const DateTime& date) {
    // Declared before the info call so that the value is written while the trace object is alive.
    HeadlessPeer::Trace trace(name);
    // A temporary returned by toString lasts until the end of this statement, so its c_str pointer
    // is valid for the call but must not be kept.
    HeadlessPeer::info(format, date.toString().c_str());
}

} // namespace

void HeadlessDateTimePicker::setFormat(const std::wstring& format) {
    traceText("Qvist::XUL::HeadlessDateTimePicker::setFormat", "format = %s\n", format);
}

void HeadlessDateTimePicker::setValue(const DateTime& value) {
    traceDate("Qvist::XUL::HeadlessDateTimePicker::setValue", "value = %s\n", value);
}

void HeadlessDateTimePicker::setMinDisplayDate(const DateTime& date) {
    traceDate("Qvist::XUL::HeadlessDateTimePicker::setMinDisplayDate", "min = %s\n", date);
}

void HeadlessDateTimePicker::setMaxDisplayDate(const DateTime& date) {
    traceDate("Qvist::XUL::HeadlessDateTimePicker::setMaxDisplayDate", "max = %s\n", date);
}

// The number is written signed and unchecked: page 2 gives "selected page = 2", and -1 gives
// "selected page = -1".
void HeadlessTabPanel::setSelectedPage(int page) {
    traceSigned("Qvist::XUL::HeadlessTabPanel::setSelectedPage", "selected page = %d\n", page);
}

void HeadlessTabPanel::setEnabledOkButton(bool enabled) {
    traceFlag("Qvist::XUL::HeadlessTabPanel::setEnabledOkButton", "enable ok = %d\n", enabled);
}

void HeadlessTabPanel::setApply(const std::wstring& text) {
    traceText("Qvist::XUL::HeadlessTabPanel::setApply", "apply text ok = %s\n", text);
}

void HeadlessTabPanel::setOk(const std::wstring& text) {
    traceText("Qvist::XUL::HeadlessTabPanel::setOk", "ok text ok = %s\n", text);
}

void HeadlessTabPanel::setCancel(const std::wstring& text) {
    traceText("Qvist::XUL::HeadlessTabPanel::setCancel", "cancel text ok = %s\n", text);
}

void HeadlessTabPanel::setHelp(const std::wstring& text) {
    traceText("Qvist::XUL::HeadlessTabPanel::setHelp", "help text ok = %s\n", text);
}

} // namespace Qvist::XUL
