// The one-touch tab of the document property sheet: its set-up by mode, its wiring once built, and
// its reactions to being shown, to the print-time check box, to the model's "OneTouchShowDlg" and
// "MaxNumCopies" and to changes of the profile list.
#include "OneTouchPlugin.h"

#include "core/TextConv.h"
#include "model/ConfigurationQueries.h"
#include "model/ProfileUtils.h"
#include "properties/SettingText.h"
#include "ui/components/base/Container.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/statics/Label.h"
#include "ui/components/text/IntegerTextBox.h"
#include "ui/components/text/TextBox.h"

#include <algorithm>
#include <string>

namespace Qvist {

std::string OneTouchPlugin::uiMode() {
    return settingText(getHost().getConfig()["UIMode"]);
}

std::string OneTouchPlugin::modelText(const std::string& feature) {
    return settingText(uiHost().model()->getValue(feature));
}

void OneTouchPlugin::runTransition(std::initializer_list<std::pair<const char*, PropertyValue>> changes) {
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const auto& [feature, value] : changes)
        transition->addValueTransition(feature, value);
    uiHost().doTransition(transition, false, true);
}

bool OneTouchPlugin::buttonsMayBeEnabled() {
    return !isControlPanelTab() && uiMode() != "PDC";
}

void OneTouchPlugin::configureUI(SmartPtr<XUL::GUI> built) {
    const std::string mode = uiMode();
    if (!isEnabled() && mode != "PDC")
        return;
    gui = built;
    if (mode == "PrePrint") {
        SmartPtr<Model> model = uiHost().model();
        if (settingIs(model->getValue("CancelJob"), "True") || modelText("OneTouchShowDlg") == "False")
            return;
        built->built.connect(this, &OneTouchPlugin::onPrePrintGuiBuilt);
    } else if (mode == "DocProp" || mode == "PDC") {
        built->addDocumentPart(L"chrome://onetouch/content/tab_onetouch.xul");
        built->built.connect(this, &OneTouchPlugin::onTabGuiBuilt);
    }
}

void OneTouchPlugin::onTabGuiBuilt(SmartPtr<XUL::GUI>) {
    UIHost& host = uiHost();
    SmartPtr<Model> model = host.model();
    SmartPtr<XUL::CheckBox> showAtPrint = widget<XUL::CheckBox>(gui, L"ePTKWJobTemplateDialog");
    if (showAtPrint)
        showAtPrint->onClick.connect(this, &OneTouchPlugin::onShowAtPrintToggled);
    SmartPtr<XUL::Button> edit = widget<XUL::Button>(gui, L"but_TmpltEdt");
    if (edit)
        edit->onClick.connect(this, &OneTouchPlugin::openTemplateEditor);
    if (SmartPtr<XUL::CheckBox> copies = widget<XUL::CheckBox>(gui, L"chk_TmpltNumOfCopies"))
        copies->onClick.connect(this, &OneTouchPlugin::onCopiesCheckToggled);
    model->onSelectionChange("ChkNumberOfCopies").connect(this, &OneTouchPlugin::onChkNumberOfCopiesChanged);
    model->onEnableChange("ChkNumberOfCopies")
        .connect(this, &OneTouchPlugin::onChkNumberOfCopiesEnableChanged);
    if (SmartPtr<XUL::TextBox> box = widget<XUL::TextBox>(gui, L"edt_TmpltNumOfCopies")) {
        model->onSelectionChange("templateNumberOfCopies")
            .connect(this, &OneTouchPlugin::onTemplateCopiesChanged);
        model->onSelectionChange("MaxNumCopies").connect(this, &OneTouchPlugin::onTabModelSelectionChanged);
        box->onChange.connect(this, &OneTouchPlugin::onCopiesTextChanged);
    }
    if (SmartPtr<ProfileListData> profiles = host.getProfileList())
        profiles->onContentChange.connect(this, &OneTouchPlugin::onProfileListChanged);
    model->onSelectionChange("OneTouchShowDlg").connect(this, &OneTouchPlugin::onTabModelSelectionChanged);
    model->onEnableChange("OneTouchShowDlg").connect(this, &OneTouchPlugin::onShowDlgEnableChanged);
    SmartPtr<XUL::Visible> root = gui->getRoot();
    if (root)
        root->shown.connect(this, &OneTouchPlugin::onTabPageShown);

    SmartPtr<XUL::DefaultListData> list = ProfileUtils(host).getListData();
    const bool editable = list && list->size() > 1;
    if (!editable && showAtPrint)
        showAtPrint->setChecked(false);
    for (XUL::Visible* control :
         {static_cast<XUL::Visible*>(edit.get()), static_cast<XUL::Visible*>(showAtPrint.get())})
        if (control)
            control->setEnabled(editable);

    if (SmartPtr<XUL::TabPanel> panel = SmartPtr<XUL::TabPanel>(dynamic_cast<XUL::TabPanel*>(root.get())))
        panel->helpRequested.connect(this, &OneTouchPlugin::onHelp);
    host.importSignal.connect(this, &OneTouchPlugin::onConfigurationImported);
}

void OneTouchPlugin::onTabPageShown(EventArg<XUL::Visible>) {
    runTransition({{"templateProfileClicked", PropertyValue("False")}});
    fillTemplateButtons(gui ? gui->findComponent(L"tmpl_buttons") : nullptr, TemplateKind::Tab);
    findTabButtons();
    SmartPtr<XUL::CheckBox> showAtPrint = widget<XUL::CheckBox>(gui, L"ePTKWJobTemplateDialog");
    if (showAtPrint && showAtPrint->isChecked())
        setTabButtonsEnabled(false);
    updateTemplateDialogCheckBox();
}

void OneTouchPlugin::findTabButtons() {
    for (const SmartPtr<XUL::Button>& button : tabTemplateButtons)
        if (button)
            return;
    const std::vector<std::string>& keys = ProfileUtils::buttonNames();
    for (size_t i = 0; i < tabTemplateButtons.size(); ++i)
        tabTemplateButtons[i] = widget<XUL::Button>(gui, widen(keys[i]).c_str());
}

void OneTouchPlugin::setTabButtonsEnabled(bool enabled) {
    for (const SmartPtr<XUL::Button>& button : tabTemplateButtons)
        if (button)
            button->setEnabled(enabled);
    if (SmartPtr<XUL::Visible> box = gui ? gui->findComponent(L"tmpl_buttons") : nullptr)
        if (SmartPtr<XUL::Peer> peer = box->getPeer())
            peer->forceWindowRedraw();
}

void OneTouchPlugin::onTabModelSelectionChanged(ModelSelectionChange& change) {
    if (change.feature == "MaxNumCopies") {
        applyCopiesLimit(gui, settingText(change.newValue));
        return;
    }
    if (change.feature != "OneTouchShowDlg")
        return;
    SmartPtr<XUL::CheckBox> showAtPrint = widget<XUL::CheckBox>(gui, L"ePTKWJobTemplateDialog");
    SmartPtr<XUL::CheckBox> copies = widget<XUL::CheckBox>(gui, L"chk_TmpltNumOfCopies");
    SmartPtr<XUL::TextBox> box = widget<XUL::TextBox>(gui, L"edt_TmpltNumOfCopies");
    SmartPtr<XUL::Visible> range = gui ? gui->findComponent(L"txt_MinMax") : nullptr;
    findTabButtons();
    if (!showAtPrint)
        return;
    const std::string value = settingText(change.newValue);
    if (value == "True") {
        if (!showAtPrint->isEnabled()) {
            runTransition({{"OneTouchShowDlg", PropertyValue("False")}});
            return;
        }
        showAtPrint->setChecked(true);
        if (copies) {
            copies->setEnabled(false);
            copies->setChecked(false);
        }
        for (XUL::Visible* control : {static_cast<XUL::Visible*>(box.get()), range.get()})
            if (control)
                control->setEnabled(false);
        const std::string copiesText = modelText("NumberOfCopies");
        if (box)
            box->setValue(widen(copiesText));
        runTransition({{"ChkNumberOfCopies", PropertyValue("False")},
                       {"ChkNumberOfCopiestemp", PropertyValue("False")},
                       {"templateNumberOfCopies", PropertyValue(copiesText)}});
        setTabButtonsEnabled(false);
    } else if (value == "False") {
        showAtPrint->setChecked(false);
        if (copies) {
            SmartPtr<Model> model = uiHost().model();
            copies->setEnabled(model->getEnabled("ChkNumberOfCopies", "False") &&
                               model->getEnabled("ChkNumberOfCopies", "True"));
        }
        if (buttonsMayBeEnabled())
            setTabButtonsEnabled(true);
    }
}

void OneTouchPlugin::applyCopiesLimit(SmartPtr<XUL::GUI> owner, const std::string& maxNumCopies) {
    SmartPtr<XUL::Label> range = widget<XUL::Label>(owner, L"txt_MinMax");
    SmartPtr<XUL::IntegerTextBox> box = widget<XUL::IntegerTextBox>(owner, L"edt_TmpltNumOfCopies");
    if (!box)
        return;
    int low = box->getMin();
    int high = box->getMax();
    const bool keepBounds =
        configFlag(getHost().getConfig(), "orvelle.pdc.modified") && (low != 0 || high != 0);
    if (maxNumCopies == "_999") {
        if (range)
            range->setLabel(L"$IDS_NUM_OF_COPIES999;");
        box->setMaxLen(3);
        if (keepBounds)
            box->setMinMax(std::min(low, 999), std::min(high, 999));
        else
            box->setMinMax(1, 999);
    } else if (maxNumCopies == "_9999") {
        if (range)
            range->setLabel(L"$IDS_NUM_OF_COPIES9999;");
        box->setMaxLen(4);
        if (keepBounds)
            box->setMinMax(low, high);
        else
            box->setMinMax(1, 9999);
    }
}

void OneTouchPlugin::onShowAtPrintToggled(EventArg<XUL::Toggle> arg) {
    if (arg.getSender().isChecked()) {
        runTransition({{"OneTouchShowDlg", PropertyValue("True")}});
        return;
    }
    runTransition({{"OneTouchShowDlg", PropertyValue("False")}});
    if (buttonsMayBeEnabled())
        enableAssignedButtons(gui ? gui->findComponent(L"tmpl_buttons") : nullptr);
}

void OneTouchPlugin::enableAssignedButtons(SmartPtr<XUL::Visible> container) {
    if (!container)
        return;
    const Property& assigned = getHost().getConfig()["TEMPLATE_PROFILES"];
    for (const std::string& key : ProfileUtils::buttonNames()) {
        auto found = tabButtonsByKey.find(key);
        if (found == tabButtonsByKey.end() || !found->second)
            continue;
        found->second->setEnabled(!(assigned.exists(key) && settingText(assigned[key]) == "None"));
    }
    container->revalidate();
}

void OneTouchPlugin::updateTemplateButtonsEnabled() {
    SmartPtr<XUL::CheckBox> showAtPrint = widget<XUL::CheckBox>(gui, L"ePTKWJobTemplateDialog");
    SmartPtr<XUL::Visible> box = gui ? gui->findComponent(L"tmpl_buttons") : nullptr;
    if (showAtPrint && showAtPrint->isChecked())
        setTabButtonsEnabled(false);
    else
        enableAssignedButtons(box);
    if (box)
        box->revalidate();
}

void OneTouchPlugin::onProfileListChanged(XUL::ListDataEventArg) {
    ProfileUtils profiles(uiHost());
    const Property& assigned = getHost().getConfig()["TEMPLATE_PROFILES"];
    bool anyAssigned = false;
    for (const std::string& key : ProfileUtils::buttonNames()) {
        const std::string id = assigned.exists(key) ? settingText(assigned[key]) : std::string();
        if (id == "None") {
            makeEmptyTemplateButton(key, TemplateKind::Tab);
        } else {
            makeTemplateButton(key, profiles.getProfile(widen(id)), TemplateKind::Tab);
            anyAssigned = true;
        }
    }
    if (SmartPtr<XUL::CheckBox> showAtPrint = widget<XUL::CheckBox>(gui, L"ePTKWJobTemplateDialog")) {
        if (anyAssigned && uiHost().model()->getEnabled("OneTouchShowDlg", "True")) {
            showAtPrint->setEnabled(true);
        } else {
            showAtPrint->setChecked(false);
            showAtPrint->setEnabled(false);
            runTransition({{"OneTouchShowDlg", PropertyValue("False")}});
        }
    }
    if (buttonsMayBeEnabled())
        updateTemplateButtonsEnabled();
}

} // namespace Qvist
