/*
 * Runs the dialog shown at print time, with a tick box and edit field for the number of copies and
 * a set of template buttons. preShow connects the controls; from then on their handlers write to
 * the model through runTransition, and a change of "templateNumberOfCopies" in the model comes
 * back into the edit field. The tick and the count each live in two features, one with the suffix
 * "temp".
 */
#include "DlgOneTouchPrint.h"

#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/text/TextBox.h"

#include <utility>

namespace Qvist {

DlgOneTouchPrint::DlgOneTouchPrint(UIHost& host, SmartPtr<XUL::GUI> gui, SmartPtr<OneTouchPlugin> plugin)
    : SubDialogHelper(L"dlg_onetouchprint", host, gui, L"onetouch"), ownerPlugin(std::move(plugin)) {}

// Puts all the pairs into one transition, so features that belong together reach the host in a
// single call.
void DlgOneTouchPrint::runTransition(std::initializer_list<std::pair<const char*, PropertyValue>> changes) {
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const auto& [feature, value] : changes)
        transition->addValueTransition(feature, value);
    getHost().doTransition(transition, false, true);
}

void DlgOneTouchPrint::preShow() {
    if (SmartPtr<XUL::CheckBox> copies = find<XUL::CheckBox>(L"chk_TmpltNumOfCopies"))
        copies->onClick.connect(this, &DlgOneTouchPrint::onCopiesCheckToggled);
    if (SmartPtr<XUL::TextBox> box = find<XUL::TextBox>(L"edt_TmpltNumOfCopies")) {
        // Connected only when the edit field exists, since the handler has nothing else to update.
        getModel()
            ->onSelectionChange("templateNumberOfCopies")
            .connect(this, &DlgOneTouchPrint::onTemplateCopiesChanged);
        box->onChange.connect(this, &DlgOneTouchPrint::onCopiesTextChanged);
    }
    ownerPlugin->applyCopiesLimit(getGUI(), settingText(getModel()->getValue("MaxNumCopies")));
    ownerPlugin->fillTemplateButtons(find<XUL::Visible>(L"tmpl_buttons"), TemplateKind::PrintDialog);
}

bool DlgOneTouchPrint::onClickOk() {
    // Leaves "ChkNumberOfCopiestemp" out, unlike unticking the box, which sets both features to
    // "False".
    runTransition({{"ChkNumberOfCopies", PropertyValue("False")}});
    return true;
}

bool DlgOneTouchPrint::onClickCancel() {
    // Goes straight to the model, not through the host's doTransition as the other changes do.
    getModel()->apply(SmartPtr<State::Transition>(new State::Transition("CancelJob", PropertyValue("True"))));
    return true;
}

void DlgOneTouchPrint::onCopiesCheckToggled(EventArg<XUL::Toggle> arg) {
    SmartPtr<XUL::TextBox> box = find<XUL::TextBox>(L"edt_TmpltNumOfCopies");
    SmartPtr<XUL::Visible> range = find<XUL::Visible>(L"txt_MinMax");
    const bool ticked = arg.getSender().isChecked();
    // The cast gives both list entries one pointer type; either control may be absent and is then
    // skipped.
    for (XUL::Visible* control : {static_cast<XUL::Visible*>(box.get()), range.get()})
        if (control)
            control->setEnabled(ticked);
    if (!ticked) {
        runTransition({{"ChkNumberOfCopies", PropertyValue("False")},
                       {"ChkNumberOfCopiestemp", PropertyValue("False")}});
        return;
    }
    // An empty "PrivateNumberOfCopies" falls back to "NumberOfCopies": with "" and "3" the field
    // shows 3.
    std::wstring copies = settingTextW(getModel()->getValue("PrivateNumberOfCopies"));
    if (copies.empty())
        copies = settingTextW(getModel()->getValue("NumberOfCopies"));
    if (box)
        box->setValue(copies);
    // Called directly so that the model has the count even without an edit field, and before the
    // tick is set to "True".
    setTemplateCopies(copies);
    runTransition(
        {{"ChkNumberOfCopies", PropertyValue("True")}, {"ChkNumberOfCopiestemp", PropertyValue("True")}});
}

void DlgOneTouchPrint::onCopiesTextChanged(SmartPtr<XUL::TextChangeEventArg> arg) {
    setTemplateCopies(arg->value);
}

void DlgOneTouchPrint::setTemplateCopies(const std::wstring& text) {
    // The text is stored as typed, with no number check here, so an emptied field stores an empty
    // count.
    const std::string copies = narrow(text);
    runTransition({{"templateNumberOfCopies", PropertyValue(copies)},
                   {"templateNumberOfCopiestemp", PropertyValue(copies)}});
}

void DlgOneTouchPrint::onTemplateCopiesChanged(ModelSelectionChange& change) {
    if (SmartPtr<XUL::TextBox> box = find<XUL::TextBox>(L"edt_TmpltNumOfCopies"))
        box->setValue(settingTextW(change.newValue));
}

} // namespace Qvist
