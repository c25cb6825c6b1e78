#include "commonleftbox/DlgStowagePrint.h"

#include "commonleftbox/DlgValidStowagePassword.h"
#include "commonleftbox/FileNameRules.h"
#include "commonleftbox/StoredPassword.h"
#include "core/TextConv.h"
#include "kvtc/snmp/StowageBoxes.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/DefaultListItem.h"

namespace Qvist {

namespace {

const char* const kPublicBox = "Public Box";

bool spaceOrStop(wchar_t unit) {
    return unit == L' ' || unit == L'.';
}

} // namespace

DlgStowagePrint::DlgStowagePrint(UIHost& host, SmartPtr<XUL::GUI> owner)
    : SubDialogHelper(L"dlg_stowageprint", host, owner, L"base") {}

DlgStowagePrint::DlgStowagePrint(const std::wstring& part, SubDialogHelper& owner)
    : SubDialogHelper(part, owner) {}

std::string DlgStowagePrint::storedPassword(const std::wstring& password) {
    if (!settingIs(getModelValue("EncryptionEnabled", PropertyValue()), "True"))
        return narrow(password);
    return encodePassword(password, extendedPasswordCharacters());
}

std::wstring DlgStowagePrint::shownPassword(const std::string& stored) {
    if (stored.empty() || !settingIs(getModelValue("EncryptionEnabled", PropertyValue()), "True"))
        return widen(stored);
    return decodePassword(stored, extendedPasswordCharacters());
}

void DlgStowagePrint::enablePassword(bool enable) {
    if (passwordBox_)
        passwordBox_->setEnabled(enable);
    if (passwordLabel_)
        passwordLabel_->setEnabled(enable);
}

void DlgStowagePrint::preShow() {
    boxList_ = find<XUL::ComboBox>(L"combo_boxname");
    passwordBox_ = find<XUL::TextBox>(L"text_boxpassword");
    folderBox_ = find<XUL::TextBox>(L"text_boxfolder");
    printBox_ = find<XUL::CheckBox>(L"check_print");
    passwordLabel_ = find<XUL::Label>(L"label_boxpassword");

    int current = static_cast<int>(getModelValue("stowageBoxNumber", 0));
    std::wstring folder = settingTextW(getModelValue("stowageBoxFolder", ""));
    std::wstring password = shownPassword(settingText(getModelValue("stowageBoxPassword", "")));
    bool print = static_cast<bool>(getModelValue("stowageBoxPrint", false));
    if (passwordBox_) {
        passwordBox_->onInput.connect(this, &DlgStowagePrint::onPasswordInput);
        passwordBox_->onChange.connect(this, &DlgStowagePrint::onPasswordInput);
    }
    const std::vector<StowageBox> boxes = StowageGetAllBoxes(getHost());
    if (isPart() && printBox_)
        printBox_->setVisible(false);
    if (current == 0) {
        password.clear();
        enablePassword(false);
    }
    const bool restricted = static_cast<bool>(getModelValue("PrivatePrintRestriction", false)) ||
                            static_cast<bool>(getModelValue("HoldPrintRestriction", false));
    if (settingIs(getModelValue("Color", PropertyValue()), "TwinColor")) {
        folder.clear();
        password.clear();
        print = false;
        current = 0;
        enablePassword(false);
    }
    if (folderBox_)
        folderBox_->setValue(folder);
    if (passwordBox_)
        passwordBox_->setValue(password);
    if (printBox_) {
        printBox_->setChecked(print && !restricted);
        if (restricted)
            printBox_->setEnabled(false);
    }
    // The numbers follow the entries of this list alone, however often the dialog is prepared.
    boxNumbers_.clear();
    SmartPtr<XUL::DefaultListData> list(new XUL::DefaultListData());
    uint64_t selected = 0;
    for (const StowageBox& box : boxes) {
        list->push_back(XUL::DefaultListItem(box.label, box.name));
        if (box.number == current)
            selected = boxNumbers_.size();
        boxNumbers_.push_back(box.number);
    }
    if (list->size() > 0)
        list->setSelectedIndex(selected);
    if (boxList_) {
        boxList_->setData(list);
        boxList_->onSelect.connect(this, &DlgStowagePrint::onBoxSelected);
    }
    setOkDlgButtonEnable(true);
}

void DlgStowagePrint::onBoxSelected(EventArg<XUL::ComboBox> event) {
    const bool publicBox = event.getVarData() == 0;
    if (publicBox && passwordBox_)
        passwordBox_->setValue(L"");
    enablePassword(!publicBox);
}

int DlgStowagePrint::selectedBox() const {
    if (!boxList_ || !boxList_->getData())
        return 0;
    const uint64_t index = boxList_->getData()->selectedIndex();
    return index < boxNumbers_.size() ? boxNumbers_[index] : 0;
}

std::string DlgStowagePrint::selectedBoxName() const {
    const int box = selectedBox();
    if (box == 0)
        return kPublicBox;
    SmartPtr<XUL::ListData> list = boxList_->getData();
    return narrow(list->at(list->selectedIndex()).getId());
}

bool DlgStowagePrint::passwordChecked() {
    return !settingIs(getModelValue("JobSNMPCommunication", PropertyValue()), "None") &&
           !settingIs(getHost().getConfig()["UIMode"], "PDC");
}

bool DlgStowagePrint::checkChoice() {
    const std::wstring folder = folderBox_ ? folderBox_->getValue() : std::wstring();
    bool accepted = true;
    if (hasForbiddenNameCharacter(folder)) {
        show(L"dlg_stowageerrorchar");
        accepted = false;
    }
    if (!folder.empty() && (spaceOrStop(folder.front()) || spaceOrStop(folder.back()))) {
        show(L"dlg_stowageerrorspace1st");
        accepted = false;
    }
    if (!accepted || !passwordChecked())
        return accepted;
    SmartPtr<DlgValidStowagePassword> check(new DlgValidStowagePassword(getHost(), getGUI()));
    (*check)["boxNumber"] = selectedBox();
    (*check)["boxPassword"] = passwordBox_ ? narrow(passwordBox_->getValue()) : std::string();
    if (check->checkPassword())
        return true;
    // Asked again; a password the device took there is shown for the next OK.
    check->show();
    if (static_cast<bool>((*check)["boxPasswordValid"]) && passwordBox_)
        passwordBox_->setValue(settingTextW((*check)["boxPassword"]));
    return false;
}

void DlgStowagePrint::storeChoice() {
    const std::wstring folder = folderBox_ ? folderBox_->getValue() : std::wstring();
    const std::wstring password = passwordBox_ ? passwordBox_->getValue() : std::wstring();
    setModelValue("stowageBoxName", selectedBoxName());
    setModelValue("stowageBoxFolder", narrow(folder));
    setModelValue("stowageBoxPassword", storedPassword(password));
    setModelValue("stowageBoxNumber", selectedBox());
    setModelValue("stowageBoxPrint", flagText(printBox_ && printBox_->isChecked()));
}

bool DlgStowagePrint::onClickOk() {
    if (!checkChoice())
        return false;
    storeChoice();
    return true;
}

} // namespace Qvist
