// The template editor: the dialog in which the user assigns profiles to the six template buttons.
// It works on the editing copy; OK applies and saves it, every other way of closing reverts the
// settings model to the mark set when the editor opened.
#include "OneTouchPlugin.h"

#include "core/TextConv.h"
#include "model/ProfileUtils.h"
#include "profiles/ProfileListData.h"
#include "ui/components/base/Container.h"
#include "ui/components/lists/ComboBox.h"

#include <utility>
#include <vector>

namespace Qvist {

void OneTouchPlugin::openTemplateEditor(EventArg<XUL::Button>) {
    SmartPtr<XUL::GUI> owner = getHost().getGUI();
    editorGui = owner ? owner->openSubDialog(L"chrome://onetouch/content/dlg_onetouchedit.xul") : nullptr;
    if (!editorGui)
        return;
    editorSelection = nullptr;
    uiHost().model()->toPropManager().mark();
    editorMarkOpen_ = true;
    loadEditedTemplates();
    editorButtonsByKey.clear();
    SmartPtr<XUL::SubDialog> root(dynamic_cast<XUL::SubDialog*>(editorGui->getRoot().get()));
    if (root) {
        root->accepting.connect(this, &OneTouchPlugin::onEditorOk);
        root->cancelling.connect(this, &OneTouchPlugin::revertModel);
        for (const wchar_t* id : {L"but_TmpltEdtAdd", L"but_TmpltEdtDel"})
            if (SmartPtr<XUL::Button> button = widget<XUL::Button>(editorGui, id))
                button->onClick.connect(this, &OneTouchPlugin::onEditorAddOrDelete);
        fillTemplateButtons(editorGui->findComponent(L"tmpl_buttons"), TemplateKind::Editor);

        // The assignable profiles by label; "None" is no profile to assign.
        std::vector<std::pair<std::wstring, std::wstring>> entries;
        SmartPtr<XUL::DefaultListData> listed = ProfileUtils(uiHost()).getListData();
        for (uint64_t i = 0; listed && i < listed->size(); ++i)
            entries.emplace_back(listed->at(i).getLabel(), listed->at(i).getId());
        SmartPtr<ProfileListData> choices(new ProfileListData(getHost().getToolkit(), entries));
        choices->sort();
        for (uint64_t i = 0; i < choices->size(); ++i)
            if (choices->at(i).getId() == L"None") {
                choices->remove(i);
                break;
            }
        if (SmartPtr<XUL::ComboBox> combo = widget<XUL::ComboBox>(editorGui, L"cmb_TmpEdtProfile"))
            combo->setData(SmartPtr<XUL::ListData>(choices));
        if (choices->size() > 0 && choices->selectedIndex() >= choices->size())
            choices->setSelectedIndex(0);
        if (choices->size() == 0 || choices->selectedIndex() >= choices->size())
            if (SmartPtr<XUL::Visible> add = editorGui->findComponent(L"but_TmpltEdtAdd"))
                add->setEnabled(false);
        editorGui->show();
    }
    // Closed without OK or Cancel (or never shown): back to the mark all the same.
    if (editorMarkOpen_) {
        XUL::SubDialogEventArg closed(root);
        revertModel(closed);
    }
}

void OneTouchPlugin::onEditorAddOrDelete(EventArg<XUL::Button> arg) {
    if (!editorSelection || !editorGui)
        return;
    SmartPtr<XUL::Visible> panel = editorGui->findComponent(L"tmpl_buttons");
    if (!panel)
        return;
    const std::string key = narrow(editorSelection->getId());
    SmartPtr<XUL::Visible> add = editorGui->findComponent(L"but_TmpltEdtAdd");
    SmartPtr<XUL::Visible> remove = editorGui->findComponent(L"but_TmpltEdtDel");
    auto disableBoth = [&] {
        for (XUL::Visible* button : {add.get(), remove.get()})
            if (button)
                button->setEnabled(false);
    };
    const std::wstring sender = arg.getSender().getId();
    if (sender == L"but_TmpltEdtDel") {
        SmartPtr<XUL::GUI> confirm = editorGui->openSubDialog(L"chrome://base/content/dlg_confirmdelete.xul");
        deleteConfirmed = false;
        if (SmartPtr<XUL::SubDialog> root =
                confirm ? SmartPtr<XUL::SubDialog>(dynamic_cast<XUL::SubDialog*>(confirm->getRoot().get()))
                        : nullptr) {
            root->accepting.connect(this, &OneTouchPlugin::onConfirmOk);
            confirm->show();
        }
        if (deleteConfirmed) {
            makeEmptyTemplateButton(key, TemplateKind::Editor);
            editedTemplates[key] = "None";
            if (SmartPtr<XUL::Visible> button = editorGui->findComponent(widen(key)))
                button->setEnabled(true);
        }
        disableBoth();
    } else if (sender == L"but_TmpltEdtAdd") {
        disableBoth();
        SmartPtr<XUL::ComboBox> combo = widget<XUL::ComboBox>(editorGui, L"cmb_TmpEdtProfile");
        SmartPtr<XUL::ListData> list = combo ? combo->getData() : nullptr;
        runTransition({{"OverlayImageName", PropertyValue(std::string())}});
        if (list && list->size() > 0 && list->selectedIndex() < list->size()) {
            const std::wstring id = list->selectedItem().getId();
            makeTemplateButton(key, ProfileUtils(uiHost()).getProfile(id), TemplateKind::Editor);
            editedTemplates[key] = narrow(id);
        }
    }
    editorSelection = nullptr;
    panel->revalidate();
}

void OneTouchPlugin::onEditorOk(XUL::SubDialogEventArg&) {
    if (editorMarkOpen_) {
        uiHost().model()->toPropManager().keep();
        editorMarkOpen_ = false;
    }
    applyTemplateAssignments();
}

} // namespace Qvist
