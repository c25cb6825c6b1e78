#include "DlgEcoConfirm.h"

#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/statics/Label.h"

namespace Qvist::XUL {

DlgEcoConfirm::DlgEcoConfirm(UIHost& host, SmartPtr<GUI> owner)
    : SubDialogHelper(L"dlg_ecoconfirm", host, owner, L"devicesettings") {}

void DlgEcoConfirm::preShow() {
    const std::wstring device = settingTextW(getModel()->getValue("EcoDevice"));
    getModel()->toPropManager().remove("EcoDevice");
    getHost().doTransition(SmartPtr<State::Transition>(new State::Transition("EcoPrinter", device)), false,
                           true);
    // "\\host\printer" shows as "printer".
    const size_t slash = device.rfind(L'\\');
    if (SmartPtr<Label> label = find<Label>(L"lbl_selectedPrinter"))
        label->setLabel(slash == std::wstring::npos ? device : device.substr(slash + 1));
}

bool DlgEcoConfirm::onClickOk() {
    answer(true);
    return true;
}

bool DlgEcoConfirm::onClickCancel() {
    answer(false);
    return true;
}

void DlgEcoConfirm::answer(bool accepted) {
    getHost().doTransition(
        SmartPtr<State::Transition>(new State::Transition("DoEcoPrinting", std::string(flagText(accepted)))),
        false, true);
}

} // namespace Qvist::XUL
