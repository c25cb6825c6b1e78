// The modal dialog with a content area and a centred row of standard buttons (OK, Cancel,
// Help). OK and Cancel raise their signal; a slot that cancels keeps the dialog open, otherwise
// it closes, once.
#pragma once
#include "core/EventArg.h"
#include "core/Signal.h"
#include "core/SignalTarget.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/containers/Panel.h"
#include "ui/components/dialogs/ModalDialog.h"

#include <string>

namespace Qvist::XUL {

class SubDialog;

// Passed by reference: the raiser sees what the slots decided.
class SubDialogEventArg : public EventArg<SubDialog> {
public:
    explicit SubDialogEventArg(SmartPtr<SubDialog> sender) : EventArg<SubDialog>(sender) {}

    void cancel() { cancelled = true; }
    bool isCancelled() const { return cancelled; }

private:
    bool cancelled = false;
};

class SubDialog : public ModalDialog, public SignalTarget {
public:
    Signal<SubDialogEventArg&> accepting;
    Signal<SubDialogEventArg&> cancelling; // also the window's close command
    Signal<SubDialogEventArg&> helpRequested;

    explicit SubDialog(SmartPtr<Toolkit> toolkit);
    SubDialog(SmartPtr<Toolkit> toolkit, SmartPtr<Dialog> parent, const std::wstring& title);

    // Children land in the content area.
    void addChild(SmartPtr<Visible> child) override;
    // The peer realises the children when it makes the window; the close command follows the
    // Cancel button (or a close permission taken away before).
    void realise() override;
    // Each showing closes through its buttons once: OK and Cancel work again when the dialog is
    // shown again.
    void show() override;

    // Makes one standard button when `attribute` ("buttonlabelaccept", "buttonlabelcancel" or
    // "buttonlabelhelp") names one that `buttons` mentions; anything else makes nothing.
    void setButton(const std::string& buttons, const std::string& attribute, const std::wstring& label);

    SmartPtr<Panel> getContentPanel() const { return contentPanel; }
    SmartPtr<Panel> getButtonPanel() const { return buttonPanel; }
    SmartPtr<Button> getOKButton() const { return okButton; }
    SmartPtr<Button> getCancelButton() const { return cancelButton; }
    SmartPtr<Button> getHelpButton() const { return helpButton; }

protected:
    void onOKClick(EventArg<Button> arg);
    void onCancelClick(EventArg<Button> arg);
    void onHelpClick(EventArg<Button> arg);

private:
    void setupContainers();
    void onCancelEnabled(EventArg<Visible> arg);
    // Raises `signal` unless an OK or Cancel is under way or done; closes unless a slot cancels.
    void closeThrough(Signal<SubDialogEventArg&>& signal);
    SmartPtr<Button> addButton(const std::wstring& label, ButtonType type,
                               void (SubDialog::*handler)(EventArg<Button>));

    SmartPtr<Panel> contentPanel;
    SmartPtr<Panel> buttonPanel;
    SmartPtr<Button> okButton;
    SmartPtr<Button> cancelButton;
    SmartPtr<Button> helpButton;
    bool closing = false;
};

} // namespace Qvist::XUL
