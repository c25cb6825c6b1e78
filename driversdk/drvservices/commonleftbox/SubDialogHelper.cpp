#include "commonleftbox/SubDialogHelper.h"

#include "core/Exception.h"
#include "core/TextConv.h"
#include "model/Model.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/base/Container.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/peers/win32/Win32SubDialog.h"

#include <cstdint>

namespace Qvist {

namespace {

const wchar_t* const kMessagePackage = L"chrome://base/content/";

} // namespace

SubDialogHelper::SubDialogHelper(const std::wstring& name, UIHost& host, SmartPtr<XUL::GUI> owner,
                                 const std::wstring& package)
    : model_(host.model()), host_(host), device_(host.getMFPStatus()), name_(name) {
    const std::wstring url = L"chrome://" + package + L"/content/" + name + L".xul";
    gui_ = owner->openSubDialog(url);
    dialog_ = find<XUL::SubDialog>(name);
    // Without the dialog widget there is nothing to connect the buttons to, nor to show.
    if (!dialog_)
        throw Exception("SubDialogNotFound",
                        "the document " + narrow(url) + " has no sub-dialog \"" + narrow(name) + "\"");
    connectButtons();
}

SubDialogHelper::SubDialogHelper(const std::wstring& name, SubDialogHelper& other)
    : gui_(other.gui_), model_(other.model_), dialog_(other.dialog_), host_(other.host_),
      device_(other.device_), name_(name), part_(true) {
    connectButtons();
}

SubDialogHelper::~SubDialogHelper() = default;

void SubDialogHelper::connectButtons() {
    dialog_->cancelling.connect(this, &SubDialogHelper::onClickCancelInternal);
    dialog_->accepting.connect(this, &SubDialogHelper::onClickOkInternal);
    dialog_->helpRequested.connect(this, &SubDialogHelper::onClickHelpInternal);
}

void SubDialogHelper::show() {
    SmartPtr<XUL::Visible> root = gui_->getRoot();
    // The hand-over is connected once, before the first window; a parent handed in before
    // show() is kept.
    if (root && !root->getPeer())
        dialog_->showing.connect(this, &SubDialogHelper::onDlgPreShow);
    preShow();
    gui_->show();
    postShow();
}

void SubDialogHelper::show(const std::wstring& name) {
    SmartPtr<XUL::GUI> message = gui_->openSubDialog(kMessagePackage + name + L".xul");
    if (message)
        message->show();
}

void SubDialogHelper::onDlgPreShow(EventArg<XUL::Visible>) {
    if (auto* peer = dynamic_cast<XUL::Win32SubDialog*>(dialog_->getPeer().get()))
        peer->setParentHWND(parentWindow_);
}

void SubDialogHelper::onClickOkInternal(XUL::SubDialogEventArg& event) {
    cancelPressed_ = false;
    // A part stores nothing once an earlier handler has refused this OK: the dialog stays open
    // and nothing of a refused OK is written.
    if (part_ && event.isCancelled())
        return;
    if (answers() && !onClickOk())
        event.cancel();
}

void SubDialogHelper::onClickCancelInternal(XUL::SubDialogEventArg& event) {
    cancelPressed_ = true;
    if (answers() && !onClickCancel())
        event.cancel();
}

void SubDialogHelper::onClickHelpInternal(XUL::SubDialogEventArg& event) {
    if (answers() && !onClickHelp())
        event.cancel();
}

void SubDialogHelper::setVisible(bool visible) {
    visible_ = visible;
    SmartPtr<XUL::Visible> widget = name_.empty() ? SmartPtr<XUL::Visible>() : find<XUL::Visible>(name_);
    if (!widget)
        return;
    widget->setVisible(visible);
    widget->invalidateTree();
    widget->validate();
}

void SubDialogHelper::setEnabled(bool enabled) {
    enabled_ = enabled;
    SmartPtr<XUL::Visible> widget = name_.empty() ? SmartPtr<XUL::Visible>() : find<XUL::Visible>(name_);
    if (!widget)
        return;
    enableChildControl(widget, enabled);
    if (enabled)
        widget->enable();
    else
        widget->disable();
    widget->invalidateTree();
    widget->validate();
    widget->forceWindowRedraw();
}

void SubDialogHelper::enableChildControl(SmartPtr<XUL::Visible> widget, bool enable) {
    SmartPtr<XUL::Container> container = widget;
    if (!container)
        return;
    for (const SmartPtr<XUL::Visible>& child : container->getChildren()) {
        enableChildControl(child, enable);
        if (enable)
            child->enable();
        else
            child->disable();
    }
}

void SubDialogHelper::setOkDlgButtonEnable(bool enable) {
    SmartPtr<XUL::Button> ok = dialog_ ? dialog_->getOKButton() : SmartPtr<XUL::Button>();
    if (!ok)
        return;
    if (enable && !ok->isEnabled())
        ok->enable();
    else if (!enable && ok->isEnabled())
        ok->disable();
}

PropertyValue SubDialogHelper::getModelValue(const std::string& name, const PropertyValue& fallback) {
    PropertyValue value = model_->getValue(name);
    return value.propertyType() == PropertyValue::Empty ? fallback : value;
}

void SubDialogHelper::setModelValue(const std::string& name, const PropertyValue& value) {
    host_.doTransition(SmartPtr<State::Transition>(new State::Transition(name, value)), false, true);
}

bool SubDialogHelper::extendedPasswordCharacters() {
    return settingIs(model_->getValue("ExtendCharsforPassword"), "True");
}

bool SubDialogHelper::ValidatePassword(SmartPtr<XUL::TextChangeEventArg> event) {
    const bool extended = extendedPasswordCharacters();
    std::wstring kept;
    uint64_t caret = event->caratPos;
    for (size_t i = 0; i < event->value.size(); ++i) {
        const uint32_t code = static_cast<uint32_t>(event->value[i]) & 0xFFFF;
        if (code >= 33 && (extended || code <= 126))
            kept += event->value[i];
        else if (i < event->caratPos)
            --caret; // the caret stays behind the units typed before it
    }
    event->value = kept;
    event->caratPos = caret;
    return false;
}

bool SubDialogHelper::isPasswordText(const std::wstring& cleaned) {
    return !cleaned.empty() &&
           narrow(cleaned).find_first_not_of(whitespaceChars<char>()) != std::string::npos;
}

} // namespace Qvist
