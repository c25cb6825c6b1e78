// The SNMP settings dialog ("chrome://base/content/dlg_snmpsettings.xul"): SNMPv1/v2c with a
// community, or SNMPv3 with the credentials of a user file or typed by hand. It collects the
// user's changes as one pending transition and hands it to the host on OK; typed credentials
// are then written to the user's default user file, which the settings name from then on.
// Constructing the object runs the dialog; it returns when the user has closed it.
#pragma once
#include "core/EventArg.h"
#include "core/RefCount.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "properties/Transition.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/statics/Label.h"
#include "ui/components/text/TextBox.h"
#include "ui/xul/GUI.h"

#include <string>

namespace Qvist {

class Model;
class ModelSelectionChange;
class PropertyManager;
class UIHost;

namespace XUL {

class SubDialog;
class SubDialogEventArg;

class OthersSnmpDialog : public RefCount, public SignalTarget {
public:
    // Opens the document as a sub-dialog of `ownerGUI` and runs it. A document whose root is no
    // sub-dialog, or that lacks one of the dialog's widgets, is not shown. On OK `settings` gets
    // "SnmpSet" true. Errors of loading the document reach the caller.
    OthersSnmpDialog(UIHost& host, SmartPtr<GUI> ownerGUI, PropertyManager& settings);
    ~OthersSnmpDialog() override;
    OthersSnmpDialog(const OthersSnmpDialog&) = delete;
    OthersSnmpDialog& operator=(const OthersSnmpDialog&) = delete;

private:
    // Looks the widgets up; false when one is missing or of another kind.
    bool findWidgets(SubDialog& dialog);
    void connectHandlers();

    void onOKClicked(SubDialogEventArg& arg);
    void onCancelClicked(SubDialogEventArg& arg);
    void onSNMPVerChange(EventArg<Toggle> arg);
    void onTextBoxInput(SmartPtr<TextChangeEventArg> arg);
    void onCommunityNameChange(SmartPtr<TextChangeEventArg> arg);
    void onFilePasswordChange(EventArg<Toggle> arg);
    void onBrowseFileClick(EventArg<Button> arg);
    void onTextBoxChange(SmartPtr<TextChangeEventArg> arg);
    void onProtocolChange(EventArg<ComboBox> arg);
    void onPasswordInput(SmartPtr<TextChangeEventArg> arg);
    void onPrivacyProtocolChange(EventArg<ComboBox> arg);
    void onRestoreDefaults(EventArg<Button> arg);
    // The model's own changes need no answer here.
    void onModelCommunityChange(ModelSelectionChange&) {}
    void onModelFilePasswordChange(ModelSelectionChange&) {}
    void onModelSNMPChange(ModelSelectionChange&) {}
    void onModelSNMPUserIDFileChange(ModelSelectionChange&) {}
    void onModelSNMPVerChange(ModelSelectionChange&) {}

    // The three control states: SNMPv1/v2c, SNMPv3 from a user file, SNMPv3 by hand.
    void applyVersionState(bool v3);
    void applyFileState();
    void applyByHandState();
    void enableByHandGroup(bool enabled);
    void enablePrivacyPassword(bool enabled);
    // The box that must not be empty for OK in the current state; null when no state applies.
    SmartPtr<TextBox> requiredBox() const;
    void checkOKButton();
    std::wstring getSNMPUserIDFilePath();
    std::wstring getDefaultSNMPUserIDFilePath();
    void updateControlsFromModel(SmartPtr<Model> model);
    // Letters, digits and the characters of `extras`.
    static bool isAllowedText(const std::wstring& text, const std::wstring& extras);
    // A box's filter: a refused text keeps the box as it was.
    void filterInput(TextChangeEventArg& arg, const std::wstring& extras);
    static std::wstring selectedText(ComboBox& box);
    static void selectText(ComboBox& box, const std::wstring& text);
    void record(const std::string& name, const std::wstring& value);

    UIHost& host;
    SmartPtr<GUI> ownerGUI;
    SmartPtr<GUI> dialogGUI;
    PropertyManager& settings;
    SmartPtr<State::Transition> pendingChanges;

    SmartPtr<RadioButton> rbV1V2;
    SmartPtr<RadioButton> rbV3;
    SmartPtr<Label> lbSNMPComuName;
    SmartPtr<TextBox> tbSNMPComuName;
    SmartPtr<RadioButton> rbUserIDFiles;
    SmartPtr<TextBox> tbUserIDFiles;
    SmartPtr<Button> btUserIDFiles;
    SmartPtr<RadioButton> rbUserNamePassword;
    SmartPtr<Label> lbUserName;
    SmartPtr<TextBox> tbUserName;
    SmartPtr<Label> lbProtcols;
    SmartPtr<ComboBox> cbProtcols;
    SmartPtr<Label> lbSNMPPassword;
    SmartPtr<TextBox> tbSNMPPassword;
    SmartPtr<Label> lbPrivacyProtcols;
    SmartPtr<ComboBox> cbPrivacyProtcols;
    SmartPtr<Label> lbPrivacyPassword;
    SmartPtr<TextBox> tbPrivacyPassword;
    SmartPtr<Button> btn_snmpRestoreDefault;
    SmartPtr<Button> okButton;
    bool cancelled = false;
};

} // namespace XUL
} // namespace Qvist
