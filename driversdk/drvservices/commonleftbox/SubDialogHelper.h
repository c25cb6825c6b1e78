// The base of the driver's modal sub-dialogs: loads a dialog document of a chrome package as a
// sub-dialog of an owner GUI, dispatches its OK, Cancel and Help buttons to the virtual
// handlers, and runs it modally. A derived dialog fills its widgets in `preShow` and stores the
// user's choice in `onClickOk`, one transition per value through the host; the base writes
// nothing itself. A part is built on another sub-dialog and answers the buttons of the shared
// dialog only while it is both visible and enabled, and an OK only while no earlier handler has
// refused it.
#pragma once
#include "core/EventArg.h"
#include "core/RefCount.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "kvtc/snmp/MFPStatus.h"
#include "model/Model.h"
#include "properties/Property.h"
#include "properties/PropertyManager.h"
#include "properties/PropertyValue.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/text/TextChangeEventArg.h"
#include "ui/xul/GUI.h"

#include <windows.h>

#include <string>

namespace Qvist {

class UIHost;

class SubDialogHelper : public RefCount, public SignalTarget {
public:
    // Opens "chrome://" + package + "/content/" + name + ".xul" under `owner`. Throws what the
    // toolkit throws while loading, and an Exception "SubDialogNotFound" when the document has
    // no sub-dialog with the id `name`.
    SubDialogHelper(const std::wstring& name, UIHost& host, SmartPtr<XUL::GUI> owner,
                    const std::wstring& package);
    // A part named after its container inside `other`'s dialog; it shares that dialog, model,
    // host and device.
    SubDialogHelper(const std::wstring& name, SubDialogHelper& other);
    ~SubDialogHelper() override;
    SubDialogHelper(const SubDialogHelper&) = delete;
    SubDialogHelper& operator=(const SubDialogHelper&) = delete;

    virtual void setVisible(bool visible);
    // Also enables or disables every widget inside the part's container, at any depth.
    virtual void setEnabled(bool enabled);
    virtual void preShow() {}
    virtual void postShow() {}
    // A handler that answers false keeps the dialog open.
    virtual bool onClickOk() { return true; }
    virtual bool onClickCancel() { return true; }
    virtual bool onClickHelp() { return true; }
    // True after Cancel, false after OK; Help leaves it.
    virtual bool isCancelPressed() { return cancelPressed_; }

    // Runs the dialog modally; returns when it has closed.
    void show();
    // Shows the message document "chrome://base/content/" + name + ".xul" modally over this
    // dialog.
    void show(const std::wstring& name);

    PropertyManager& getPropMan() { return scratch_; }
    Property& operator[](const std::string& name) { return scratch_[name]; }
    Property& operator[](const char* name) { return scratch_[name]; }
    Property& operator[](const std::wstring& name) { return scratch_[name]; }
    Property& operator[](const wchar_t* name) { return scratch_[std::wstring(name)]; }

    // The model's value; `fallback` only when the model holds an empty value for the feature
    // (a feature the model does not know reads as the empty text).
    PropertyValue getModelValue(const std::string& name, const PropertyValue& fallback);
    // One transition of one value; a value equal to the current one changes nothing.
    void setModelValue(const std::string& name, const PropertyValue& value);
    void setOkDlgButtonEnable(bool enable);
    // Removes from the event's text every unit below "!", and above "~" unless the model's
    // "ExtendCharsforPassword" is "True". Always false.
    bool ValidatePassword(SmartPtr<XUL::TextChangeEventArg> event);
    // A flag as the model's two-option settings hold it: "True" or "False".
    static const char* flagText(bool flag) { return flag ? "True" : "False"; }
    // Whether a cleaned password is more than blanks (" \t\n\v\f\r"), as OK asks of one.
    static bool isPasswordText(const std::wstring& cleaned);

    bool isVisible() const { return visible_; }
    bool isEnabled() const { return enabled_; }

    HWND getParentHandle() const { return parentWindow_; }
    // The owner window of the dialog's window when the owner GUI's root has no window.
    void setParentHandle(HWND window) { parentWindow_ = window; }
    void onDlgPreShow(EventArg<XUL::Visible> event);

protected:
    SmartPtr<XUL::GUI> getGUI() const { return gui_; }
    SmartPtr<XUL::SubDialog> getDialog() const { return dialog_; }
    SmartPtr<Model> getModel() const { return model_; }
    UIHost& getHost() const { return host_; }
    SmartPtr<MFPStatus> getDevice() const { return device_; }
    const std::wstring& getName() const { return name_; }
    bool isPart() const { return part_; }
    // Whether the model's "ExtendCharsforPassword" is "True".
    bool extendedPasswordCharacters();
    // The widget of the dialog with that id, of the kind asked for; null when there is none.
    template <class Widget> SmartPtr<Widget> find(const std::wstring& id) const {
        return gui_ ? SmartPtr<Widget>(gui_->findComponent(id)) : SmartPtr<Widget>();
    }

private:
    void connectButtons();
    void onClickOkInternal(XUL::SubDialogEventArg& event);
    void onClickCancelInternal(XUL::SubDialogEventArg& event);
    void onClickHelpInternal(XUL::SubDialogEventArg& event);
    bool answers() const { return visible_ && enabled_; }
    static void enableChildControl(SmartPtr<XUL::Visible> widget, bool enable);

    PropertyManager scratch_;
    SmartPtr<XUL::GUI> gui_;
    SmartPtr<Model> model_;
    SmartPtr<XUL::SubDialog> dialog_;
    UIHost& host_;
    SmartPtr<MFPStatus> device_;
    std::wstring name_;
    bool enabled_ = true;
    bool visible_ = true;
    bool part_ = false;
    bool cancelPressed_ = false;
    HWND parentWindow_ = nullptr;
};

} // namespace Qvist
