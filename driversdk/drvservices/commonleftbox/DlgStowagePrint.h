// The document-filing print dialog ("dlg_stowageprint" of the package "base"): the box of the
// device ("combo_boxname", the public box first), its password ("text_boxpassword" with the
// label "label_boxpassword"), a folder in the box ("text_boxfolder") and whether the job is also
// printed ("check_print"). OK checks the folder name and, with the device, the password before
// it writes "stowageBoxName", "stowageBoxFolder", "stowageBoxPassword", "stowageBoxNumber" and
// "stowageBoxPrint", in that order; a refused OK writes nothing. Also the filing part of the
// multiple print dialog, where the print box is hidden.
#pragma once
#include "commonleftbox/SubDialogHelper.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/statics/Label.h"
#include "ui/components/text/TextBox.h"

#include <vector>

namespace Qvist {

class DlgStowagePrint : public SubDialogHelper {
public:
    DlgStowagePrint(UIHost& host, SmartPtr<XUL::GUI> owner);
    DlgStowagePrint(const std::wstring& part, SubDialogHelper& owner);

    void preShow() override;
    bool onClickOk() override;

    // Whether the choice may be stored: the folder name's messages shown, the password checked
    // with the device (asking again when it refuses).
    bool checkChoice();
    // Writes the five settings of the choice.
    void storeChoice();

    // The stored form of a password and the text it shows, as "EncryptionEnabled" and
    // "ExtendCharsforPassword" choose.
    std::string storedPassword(const std::wstring& password);
    std::wstring shownPassword(const std::string& stored);

private:
    void onBoxSelected(EventArg<XUL::ComboBox> event);
    void onPasswordInput(SmartPtr<XUL::TextChangeEventArg> event) { ValidatePassword(event); }
    void enablePassword(bool enable);
    // The box number and name of the selected entry; box 0 without a selection.
    int selectedBox() const;
    std::string selectedBoxName() const;
    // Whether the device has to be asked about the password.
    bool passwordChecked();

    SmartPtr<XUL::ComboBox> boxList_;
    SmartPtr<XUL::TextBox> passwordBox_;
    SmartPtr<XUL::TextBox> folderBox_;
    SmartPtr<XUL::CheckBox> printBox_;
    SmartPtr<XUL::Label> passwordLabel_;
    std::vector<int> boxNumbers_;
};

} // namespace Qvist
