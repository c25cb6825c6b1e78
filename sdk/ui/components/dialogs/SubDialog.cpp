#include "ui/components/dialogs/SubDialog.h"

#include "ui/components/layout/BoxLayout.h"

namespace Qvist::XUL {

SubDialog::SubDialog(SmartPtr<Toolkit> toolkit) : ModalDialog(toolkit) {
    setupContainers();
}

SubDialog::SubDialog(SmartPtr<Toolkit> toolkit, SmartPtr<Dialog> owner, const std::wstring& text)
    : ModalDialog(toolkit, owner, text) {
    setupContainers();
}

void SubDialog::setupContainers() {
    layout = new VBox(0);
    flex = 1;
    padding = Margins(11, 11, 11, 11);
    contentPanel = new Panel(toolkit);
    contentPanel->setLayout(new VBox(0));
    contentPanel->setFlex(1);
    Container::addChild(contentPanel);
    buttonPanel = new Panel(toolkit);
    buttonPanel->setLayout(new HBox(6));
    buttonPanel->setPacking(Packing::Center);
    buttonPanel->setFlex(0);
    Container::addChild(buttonPanel);
}

void SubDialog::addChild(SmartPtr<Visible> child) {
    contentPanel->addChild(child);
}

SmartPtr<Button> SubDialog::addButton(const std::wstring& label, ButtonType type,
                                      void (SubDialog::*handler)(EventArg<Button>)) {
    SmartPtr<Button> button(new Button(toolkit, label, type));
    button->onClick.connect(this, handler);
    buttonPanel->addChild(button);
    return button;
}

void SubDialog::setButton(const std::string& buttons, const std::string& attribute,
                          const std::wstring& label) {
    if (buttons.empty() || buttons == ",")
        return;
    auto mentions = [&](const char* name) { return buttons.find(name) != std::string::npos; };
    if (attribute == "buttonlabelaccept" && mentions("accept")) {
        okButton = addButton(label, ButtonType::Accept, &SubDialog::onOKClick);
    } else if (attribute == "buttonlabelcancel" && mentions("cancel")) {
        cancelButton = addButton(label, ButtonType::Cancel, &SubDialog::onCancelClick);
        cancelButton->enabledChanged.connect(this, &SubDialog::onCancelEnabled);
    } else if (attribute == "buttonlabelhelp" && mentions("help")) {
        helpButton = addButton(label, ButtonType::Help, &SubDialog::onHelpClick);
    }
}

void SubDialog::closeThrough(Signal<SubDialogEventArg&>& signal) {
    if (closing)
        return;
    closing = true;
    SubDialogEventArg arg{SmartPtr<SubDialog>(this)};
    signal.emit(arg);
    if (arg.isCancelled())
        closing = false;
    else
        close();
}

void SubDialog::onOKClick(EventArg<Button>) {
    closeThrough(accepting);
}

void SubDialog::onCancelClick(EventArg<Button>) {
    closeThrough(cancelling);
}

void SubDialog::onHelpClick(EventArg<Button>) {
    SubDialogEventArg arg{SmartPtr<SubDialog>(this)};
    helpRequested.emit(arg);
}

void SubDialog::onCancelEnabled(EventArg<Visible>) {
    setClosable(cancelButton->isEnabled());
}

void SubDialog::show() {
    closing = false;
    ModalDialog::show();
}

void SubDialog::realise() {
    peer = constructPeer("SubDialog");
    if (cancelButton)
        setClosable(cancelButton->isEnabled());
    else if (!closeable)
        setClosable(false);
}

} // namespace Qvist::XUL
