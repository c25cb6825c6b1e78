/*
 * Dialog calls end as log lines: no window opens, no state changes and control returns straight to
 * the caller. Plain calls write a trace pair, and calls with a value add one line inside it. The
 * modal variant replaces show and close so the log names its own class, while the remaining calls
 * keep the HeadlessDialog names.
 */
#include "ui/components/peers/headless/HeadlessDialogPeers.h"

#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/dialogs/SubDialog.h"

namespace Qvist::XUL {

void HeadlessDialog::show() {
    traceCall("Qvist::XUL::HeadlessDialog::show");
}

void HeadlessDialog::hide() {
    traceCall("Qvist::XUL::HeadlessDialog::hide");
}

void HeadlessDialog::setTitle(const std::wstring& title) {
    traceText("Qvist::XUL::HeadlessDialog::setTitle", "title = %s\n", title);
}

void HeadlessDialog::minimise() {
    traceCall("Qvist::XUL::HeadlessDialog::minimise");
}

void HeadlessDialog::maximise() {
    traceCall("Qvist::XUL::HeadlessDialog::maximise");
}

void HeadlessDialog::restore() {
    traceCall("Qvist::XUL::HeadlessDialog::restore");
}

void HeadlessDialog::close() {
    traceCall("Qvist::XUL::HeadlessDialog::close");
}

// The flag is logged as passed, so 1 means that closing is disabled, not that it is allowed.
void HeadlessDialog::disableClose(bool disabled) {
    traceFlag("Qvist::XUL::HeadlessDialog::disableClose", "disable close = %d\n", disabled);
}

void HeadlessDialog::disableMinimise(bool disabled) {
    traceFlag("Qvist::XUL::HeadlessDialog::disableMinimise", "disable minimise = %d\n", disabled);
}

void HeadlessDialog::disableMaximise(bool disabled) {
    traceFlag("Qvist::XUL::HeadlessDialog::disableMaximise", "disable maximise = %d\n", disabled);
}

HeadlessModalDialog::HeadlessModalDialog(RawPtr<ModalDialog> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessDialog(owner.get(), parent) {
    Trace trace("Qvist::XUL::HeadlessModalDialog::HeadlessModalDialog");
}

HeadlessModalDialog::~HeadlessModalDialog() {
    Trace trace("Qvist::XUL::HeadlessModalDialog::~HeadlessModalDialog");
}

// Does not call HeadlessDialog::show, so one call writes one pair, under the modal name.
void HeadlessModalDialog::show() {
    traceCall("Qvist::XUL::HeadlessModalDialog::show");
}

void HeadlessModalDialog::close() {
    traceCall("Qvist::XUL::HeadlessModalDialog::close");
}

// Adds a constructor pair but has no destructor pair, so destruction starts in the log with
// HeadlessModalDialog.
HeadlessMessagePopup::HeadlessMessagePopup(RawPtr<MessagePopup> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessModalDialog(owner.get(), parent) {
    Trace trace("Qvist::XUL::HeadlessMessagePopup::HeadlessMessagePopup");
}

// Writes no pair of its own: the last one logged while building is HeadlessModalDialog's.
HeadlessSubDialog::HeadlessSubDialog(RawPtr<SubDialog> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessModalDialog(owner.get(), parent) {}

} // namespace Qvist::XUL
