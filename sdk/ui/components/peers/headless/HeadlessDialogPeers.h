// The headless peers of dialogs. Showing one returns at once: nothing waits for the user and no
// button is pressed, so a modal dialog's result stays what its widget or caller set.
#pragma once
#include "ui/components/peers/DialogPeer.h"
#include "ui/components/peers/headless/HeadlessKind.h"

namespace Qvist::XUL {

class Dialog;
class ModalDialog;
class MessagePopup;
class SubDialog;

namespace HeadlessNames {
inline constexpr HeadlessPeer::LifeNames kDialog{"Qvist::XUL::HeadlessDialog::HeadlessDialog",
                                                 "Qvist::XUL::HeadlessDialog::~HeadlessDialog"};
} // namespace HeadlessNames

class HeadlessDialog : public HeadlessKind<DialogPeer, Dialog, HeadlessNames::kDialog> {
public:
    using HeadlessKind::HeadlessKind;
    void show() override;
    void hide() override;
    void setTitle(const std::wstring& title) override;
    void minimise() override;
    void maximise() override;
    void restore() override;
    void close() override;
    void disableClose(bool disabled) override;
    void disableMinimise(bool disabled) override;
    void disableMaximise(bool disabled) override;
};

class HeadlessModalDialog : public HeadlessDialog {
public:
    HeadlessModalDialog(RawPtr<ModalDialog> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessModalDialog() override;
    void show() override;
    void close() override;
};

// Shows no message box, so the popup's result keeps its value.
class HeadlessMessagePopup final : public HeadlessModalDialog {
public:
    HeadlessMessagePopup(RawPtr<MessagePopup> owner, SmartPtr<HeadlessPeer> parent);
};

class HeadlessSubDialog final : public HeadlessModalDialog {
public:
    HeadlessSubDialog(RawPtr<SubDialog> owner, SmartPtr<HeadlessPeer> parent);
};

} // namespace Qvist::XUL
