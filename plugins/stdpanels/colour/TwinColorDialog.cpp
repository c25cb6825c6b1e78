#include "colour/TwinColorDialog.h"

#include "core/TextConv.h"
#include "lists/PickedItem.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"

namespace Qvist {

namespace {

const wchar_t* const kDocument = L"chrome://base/content/dlg_twincolourdetail.xul";
const char* const kFeature = "ColorRenderMode";

} // namespace

TwinColorDialog::TwinColorDialog(UIHost& host, SmartPtr<XUL::GUI> parent) : parentGUI_(parent), host_(host) {
    SmartPtr<Model> model = host.model();
    dialogGUI_ = parentGUI_->openSubDialog(kDocument);
    if (!dialogGUI_)
        return;
    if (SmartPtr<XUL::SubDialog> dialog = dialogGUI_->getRoot()) {
        dialog->accepting.connect(this, &TwinColorDialog::onOkClicked);
        dialog->cancelling.connect(this, &TwinColorDialog::onCancelClicked);
    }
    list_ = dialogGUI_->findComponent(L"cmb_TwnColourList");
    if (list_)
        list_->onSelect.connect(this, &TwinColorDialog::onRenderModeSelected);
    model->onSelectionChange(kFeature).connect(this, &TwinColorDialog::onRenderModeChanged);
    model->onEnableChange(kFeature).connect(this, &TwinColorDialog::onRenderModeEnableChanged);
}

TwinColorDialog::~TwinColorDialog() = default;

void TwinColorDialog::show() {
    if (!dialogGUI_)
        return;
    host_.validateFeaturesByAnnotation("dependency", "dlg_twincolourdetail");
    host_.modelSavepoint();
    dialogGUI_->show();
}

void TwinColorDialog::onOkClicked(XUL::SubDialogEventArg&) {
    host_.modelCommit();
}

void TwinColorDialog::onCancelClicked(XUL::SubDialogEventArg&) {
    host_.modelRollback();
}

void TwinColorDialog::onRenderModeSelected(EventArg<XUL::ComboBox> event) {
    host_.doTransition(SmartPtr<State::Transition>(new State::Transition(kFeature, narrow(pickedId(event)))),
                       false, true);
}

// A mode the list does not hold leaves the selection where it was.
void TwinColorDialog::onRenderModeChanged(ModelSelectionChange& change) {
    if (!list_)
        return;
    SmartPtr<XUL::DefaultListData> items = list_->getData();
    const std::wstring mode = settingTextW(change.newValue);
    for (uint64_t i = 0; items && i < items->size(); ++i)
        if (items->at(i).getId() == mode) {
            items->setSelectedIndex(i);
            return;
        }
}

void TwinColorDialog::onRenderModeEnableChanged(ModelEnableChange& change) {
    if (!list_)
        return;
    SmartPtr<XUL::DefaultListData> items = list_->getData();
    const std::wstring option = settingTextW(change.option);
    for (uint64_t i = 0; items && i < items->size(); ++i)
        if (items->at(i).getId() == option) {
            items->setState(i, change.enabled ? XUL::StateNormal : XUL::StateHidden);
            return;
        }
}

} // namespace Qvist
