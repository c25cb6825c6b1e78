// The handlers of the tab's copies controls and print-time check box, the one-touch click that
// applies a profile and closes the sheet, and the editor's button selection.
#include "OneTouchPlugin.h"

#include "core/TextConv.h"
#include "model/ProfileUtils.h"
#include "properties/SettingText.h"
#include "ui/components/base/Container.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/components/text/TextBox.h"

#include <windows.h>

namespace Qvist {
namespace {

// The store's "XMLFILE" of a key; the list file's one space reads as empty.
std::string storedFile(const Property& assigned, const std::string& key) {
    if (!assigned.exists(key) || !assigned[key].exists("XMLFILE"))
        return std::string();
    const std::string file = settingText(assigned[key]["XMLFILE"]);
    return file == " " ? std::string() : file;
}

} // namespace

void OneTouchPlugin::onCopiesCheckToggled(EventArg<XUL::Toggle> arg) {
    SmartPtr<XUL::TextBox> box = widget<XUL::TextBox>(gui, L"edt_TmpltNumOfCopies");
    SmartPtr<XUL::Visible> range = gui ? gui->findComponent(L"txt_MinMax") : nullptr;
    const std::string copies = modelText("NumberOfCopies");
    const bool ticked = arg.getSender().isChecked();
    for (XUL::Visible* control : {static_cast<XUL::Visible*>(box.get()), range.get()})
        if (control)
            control->setEnabled(ticked);
    if (box)
        box->setValue(widen(copies));
    const char* flag = ticked ? "True" : "False";
    runTransition({{"ChkNumberOfCopies", PropertyValue(flag)},
                   {"ChkNumberOfCopiestemp", PropertyValue(flag)},
                   {"templateNumberOfCopies", PropertyValue(copies)}});
}

void OneTouchPlugin::onCopiesTextChanged(SmartPtr<XUL::TextChangeEventArg> arg) {
    const std::string text = narrow(arg->value);
    runTransition({{"templateNumberOfCopies", PropertyValue(text)},
                   {"templateNumberOfCopiestemp", PropertyValue(text)}});
}

void OneTouchPlugin::onTemplateCopiesChanged(ModelSelectionChange& change) {
    if (SmartPtr<XUL::TextBox> box = widget<XUL::TextBox>(gui, L"edt_TmpltNumOfCopies"))
        box->setValue(settingTextW(change.newValue));
    SmartPtr<XUL::CheckBox> copies = widget<XUL::CheckBox>(gui, L"chk_TmpltNumOfCopies");
    if (modelText("ChkNumberOfCopiestemp") == "True" && copies && copies->isChecked())
        lastTemplateCopies = static_cast<int>(change.newValue);
}

void OneTouchPlugin::onChkNumberOfCopiesChanged(ModelSelectionChange& change) {
    const bool on = settingText(change.newValue) != "False";
    if (SmartPtr<XUL::CheckBox> copies = widget<XUL::CheckBox>(gui, L"chk_TmpltNumOfCopies"))
        copies->setChecked(on);
    if (SmartPtr<XUL::Visible> box = gui ? gui->findComponent(L"edt_TmpltNumOfCopies") : nullptr)
        box->setEnabled(on);
}

void OneTouchPlugin::onChkNumberOfCopiesEnableChanged(ModelEnableChange& change) {
    SmartPtr<Model> model = uiHost().model();
    const bool both = model->getEnabled(change.feature, "False") && model->getEnabled(change.feature, "True");
    for (const wchar_t* id : {L"chk_TmpltNumOfCopies", L"edt_TmpltNumOfCopies"})
        if (SmartPtr<XUL::Visible> control = gui ? gui->findComponent(id) : nullptr)
            control->setEnabled(both);
}

void OneTouchPlugin::onShowDlgEnableChanged(ModelEnableChange& change) {
    if (change.feature != "OneTouchShowDlg" || settingText(change.option) != "True")
        return;
    SmartPtr<XUL::Visible> showAtPrint = gui ? gui->findComponent(L"ePTKWJobTemplateDialog") : nullptr;
    if (!showAtPrint)
        return;
    showAtPrint->setEnabled(change.enabled);
    if (change.enabled)
        updateTemplateDialogCheckBox();
}

void OneTouchPlugin::updateTemplateDialogCheckBox() {
    SmartPtr<XUL::CheckBox> showAtPrint = widget<XUL::CheckBox>(gui, L"ePTKWJobTemplateDialog");
    if (!showAtPrint)
        return;
    const Property& assigned = getHost().getConfig()["TEMPLATE_PROFILES"];
    for (const std::string& key : ProfileUtils::buttonNames())
        if (!assigned.exists(key) || settingText(assigned[key]) != "None")
            return;
    showAtPrint->setChecked(false);
    showAtPrint->setEnabled(false);
}

void OneTouchPlugin::onTemplateButtonClicked(EventArg<XUL::Button> arg) {
    trace("onTemplateButtonClicked");
    if (!buttonsMayBeEnabled())
        return;
    const std::string key = narrow(arg.getSender().getId());
    const Property& assigned = getHost().getConfig()["TEMPLATE_PROFILES"];
    if (assigned.exists(key) && settingText(assigned[key]) == "None")
        return;
    ProfileUtils(uiHost()).loadProfile(storedFile(assigned, key));
    if (modelText("ChkNumberOfCopiestemp") == "True") {
        runTransition({{"templateProfileClicked", PropertyValue("True")}});
        runTransition({{"ChkNumberOfCopies", PropertyValue("True")}});
        runTransition({{"templateNumberOfCopies", PropertyValue(lastTemplateCopies)}});
    }
    // OK on the sheet, handled before the send returns.
    SmartPtr<XUL::Visible> tab = gui ? gui->findComponent(L"tab_onetouch") : nullptr;
    auto* peer = tab ? dynamic_cast<XUL::Win32Peer*>(tab->getPeer().get()) : nullptr;
    if (!peer || !peer->getHWND())
        return;
    if (HWND sheet = GetParent(peer->getHWND()))
        SendMessageW(sheet, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
}

void OneTouchPlugin::onTabButtonShown(EventArg<XUL::Visible> arg) {
    trace("onTabButtonShown");
    if (!buttonsMayBeEnabled())
        arg.getSender().setEnabled(false);
}

void OneTouchPlugin::onEditorTemplateButtonClicked(EventArg<XUL::Button> arg) {
    trace("onEditorTemplateButtonClicked");
    if (!editorGui)
        return;
    bool assignedToProfile = false;
    SmartPtr<XUL::Container> panel = widget<XUL::Container>(editorGui, L"tmpl_buttons");
    const std::wstring clicked = arg.getSender().getId();
    if (panel)
        for (const SmartPtr<XUL::Visible>& child : panel->getChildren()) {
            auto* button = dynamic_cast<XUL::Button*>(child.get());
            if (!button || button->getId() != clicked)
                continue;
            editorSelection = child;
            const std::string file = storedFile(getHost().getConfig()["TEMPLATE_PROFILES"], narrow(clicked));
            if (SmartPtr<XUL::Visible> remove = editorGui->findComponent(L"but_TmpltEdtDel"))
                remove->setEnabled(!file.empty() && file != "None");
            assignedToProfile = file != "None";
            break;
        }
    SmartPtr<XUL::ComboBox> combo = widget<XUL::ComboBox>(editorGui, L"cmb_TmpEdtProfile");
    SmartPtr<XUL::ListData> list = combo ? combo->getData() : nullptr;
    SmartPtr<XUL::Visible> add = editorGui->findComponent(L"but_TmpltEdtAdd");
    if (!list)
        return;
    if (list->size() > 0 && list->selectedIndex() >= list->size()) {
        if (add && assignedToProfile)
            add->setEnabled(true);
        list->setSelectedIndex(0);
    }
    if (!add)
        return;
    if (list->size() == 0 || list->selectedIndex() >= list->size())
        add->setEnabled(false);
    else if (assignedToProfile)
        add->setEnabled(true);
}

} // namespace Qvist
