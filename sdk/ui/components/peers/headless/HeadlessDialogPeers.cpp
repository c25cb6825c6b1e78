#include "ui/components/peers/headless/HeadlessDialogPeers.h"

#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/dialogs/SubDialog.h"

namespace Qvist::XUL {

HeadlessDialog::HeadlessDialog(RawPtr<Dialog> owner, SmartPtr<HeadlessPeer>) : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessDialog::HeadlessDialog");
}

HeadlessDialog::~HeadlessDialog() {
    Trace trace("Qvist::XUL::HeadlessDialog::~HeadlessDialog");
}

void HeadlessDialog::show() {
    Trace trace("Qvist::XUL::HeadlessDialog::show");
}

void HeadlessDialog::hide() {
    Trace trace("Qvist::XUL::HeadlessDialog::hide");
}

void HeadlessDialog::setTitle(const std::wstring& title) {
    Trace trace("Qvist::XUL::HeadlessDialog::setTitle");
    infoText("title = %s\n", title);
}

void HeadlessDialog::minimise() {
    Trace trace("Qvist::XUL::HeadlessDialog::minimise");
}

void HeadlessDialog::maximise() {
    Trace trace("Qvist::XUL::HeadlessDialog::maximise");
}

void HeadlessDialog::restore() {
    Trace trace("Qvist::XUL::HeadlessDialog::restore");
}

void HeadlessDialog::close() {
    Trace trace("Qvist::XUL::HeadlessDialog::close");
}

void HeadlessDialog::disableClose(bool disabled) {
    Trace trace("Qvist::XUL::HeadlessDialog::disableClose");
    info("disable close = %d\n", disabled ? 1 : 0);
}

void HeadlessDialog::disableMinimise(bool disabled) {
    Trace trace("Qvist::XUL::HeadlessDialog::disableMinimise");
    info("disable minimise = %d\n", disabled ? 1 : 0);
}

void HeadlessDialog::disableMaximise(bool disabled) {
    Trace trace("Qvist::XUL::HeadlessDialog::disableMaximise");
    info("disable maximise = %d\n", disabled ? 1 : 0);
}

HeadlessModalDialog::HeadlessModalDialog(RawPtr<ModalDialog> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessDialog(owner.get(), parent) {
    Trace trace("Qvist::XUL::HeadlessModalDialog::HeadlessModalDialog");
}

HeadlessModalDialog::~HeadlessModalDialog() {
    Trace trace("Qvist::XUL::HeadlessModalDialog::~HeadlessModalDialog");
}

void HeadlessModalDialog::show() {
    Trace trace("Qvist::XUL::HeadlessModalDialog::show");
}

void HeadlessModalDialog::close() {
    Trace trace("Qvist::XUL::HeadlessModalDialog::close");
}

HeadlessMessagePopup::HeadlessMessagePopup(RawPtr<MessagePopup> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessModalDialog(owner.get(), parent) {
    Trace trace("Qvist::XUL::HeadlessMessagePopup::HeadlessMessagePopup");
}

HeadlessSubDialog::HeadlessSubDialog(RawPtr<SubDialog> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessModalDialog(owner.get(), parent) {}

} // namespace Qvist::XUL
