// The handlers of the Others page's controls and of the features the page follows.
#include "others/OthersPlugin.h"

#include "core/Printer.h"
#include "core/TextConv.h"
#include "forms/Forms.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/OthersSnmpDialog.h"
#include "model/ConfigurationQueries.h"
#include "others/CodeText.h"
#include "paper/CustomPaperSizeLimits.h"
#include "paper/DlgCustomPaperSize.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/tabs/TabPage.h"
#include "model/SelectedTabPage.h"

using namespace Qvist;

namespace {

const wchar_t* const kVersionDialog = L"chrome://base/content/dlg_versionInfo.xul";

SmartPtr<XUL::DefaultListData> itemsOf(XUL::ComboBox& box) {
    return SmartPtr<XUL::DefaultListData>(box.getData());
}

// The first item with this id that is shown; the list's size when there is none.
uint64_t shownItem(XUL::DefaultListData& items, const std::wstring& id) {
    for (uint64_t i = 0; i < items.size(); ++i)
        if (items.at(i).getId() == id && !items.at(i).isHidden())
            return i;
    return items.size();
}

} // namespace

void OthersPlugin::onComboSelected(EventArg<XUL::ComboBox> event) {
    XUL::ComboBox& box = event.getSender();
    SmartPtr<XUL::DefaultListData> items = itemsOf(box);
    if (!items || event.getVarData() >= items->size())
        return;
    const std::string id = narrow(box.getId());
    apply(id == "cmb_DefMenSet" ? "DefMenuSettings" : id, narrow(items->at(event.getVarData()).getId()));
}

void OthersPlugin::onComboFeatureChanged(ModelSelectionChange& change) {
    SmartPtr<XUL::ComboBox> box = find<XUL::ComboBox>(widen(change.feature).c_str());
    SmartPtr<XUL::DefaultListData> items = box ? itemsOf(*box) : nullptr;
    if (!items)
        return;
    const uint64_t index = shownItem(*items, settingTextW(change.newValue));
    if (index < items->size())
        items->setSelectedIndex(index);
}

void OthersPlugin::onDefaultTabChanged(ModelSelectionChange& change) {
    SmartPtr<XUL::ComboBox> box = find<XUL::ComboBox>(L"cmb_DefMenSet");
    SmartPtr<XUL::DefaultListData> items = box ? itemsOf(*box) : nullptr;
    if (!items)
        return;
    const uint64_t index = shownItem(*items, settingTextW(change.newValue));
    if (index < items->size())
        items->setSelectedIndex(index);
    else if (items->size() > 0)
        apply("DefMenuSettings", narrow(items->at(0).getId()));
}

void OthersPlugin::filterCodeCharacters(SmartPtr<XUL::TextChangeEventArg> event) {
    keepCodeCharacters(event->value);
}

void OthersPlugin::onNickNameChanged(SmartPtr<XUL::TextChangeEventArg> event) {
    const std::string name = narrow(event->getSender().getValue());
    apply("NickName", name);
    if (secureSupportEnabled(getHost().getConfig()) && !valueOf("PastrelID").empty())
        apply("PastrelID", name);
}

void OthersPlugin::onLetterHeadToggled(EventArg<XUL::Toggle>) {
    const char* mode = "LetterHeadOff";
    const char* enhance = "False";
    if (letterHeadOffRadio && letterHeadOffRadio->isChecked()) {
    } else if (letterHeadOnRadio && letterHeadOnRadio->isChecked()) {
        mode = "LetterHeadOn";
    } else if (letterHeadEnhanceRadio && letterHeadEnhanceRadio->isChecked()) {
        mode = "LetterHeadEnhance";
        enhance = "True";
    }
    SmartPtr<State::Transition> transition(new State::Transition("LetterHeadPrintMode", mode));
    transition->addValueTransition("EnhanceLetterhead", enhance);
    apply(transition);
}

void OthersPlugin::onLetterHeadModeChanged(ModelSelectionChange&) {
    const std::string mode = valueOf("LetterHeadPrintMode");
    const std::pair<XUL::RadioButton*, const char*> radios[] = {
        {letterHeadOffRadio.get(), "LetterHeadOff"},
        {letterHeadOnRadio.get(), "LetterHeadOn"},
        {letterHeadEnhanceRadio.get(), "LetterHeadEnhance"},
    };
    for (const auto& [radio, radioMode] : radios)
        if (radio)
            radio->setChecked(mode == radioMode);
}

void OthersPlugin::onBlankPagesEnableChanged(ModelEnableChange& change) {
    if (SmartPtr<XUL::CheckBox> box = find<XUL::CheckBox>(L"ePTKWJobNoPrintBlankPages"))
        box->setEnabled(change.enabled);
}

void OthersPlugin::onDuplexAdjustmentEnableChanged(ModelEnableChange& change) {
    SmartPtr<XUL::CheckBox> box = find<XUL::CheckBox>(widen(change.feature).c_str());
    if (!box)
        return;
    Model& m = model();
    const bool offAllowed = m.getEnabled(change.feature, "False");
    if (offAllowed && m.getEnabled(change.feature, "True")) {
        box->enable();
        return;
    }
    box->disable();
    apply(change.feature, "False");
}

void OthersPlugin::onDuplexAdjustmentSupportChanged(ModelEnableChange& change) {
    if (SmartPtr<XUL::CheckBox> box = find<XUL::CheckBox>(L"DuplexAdjustment"))
        box->setVisible(model().getEnabled(change.feature, "True"));
}

void OthersPlugin::onSnmpCommunicationToggled(EventArg<XUL::Toggle> event) {
    const bool checked = event.getSender().isChecked();
    const char* value = checked ? "SNMPCommunication" : "None";
    SmartPtr<State::Transition> transition(new State::Transition("JobSNMPCommunication", value));
    transition->addValueTransition("ExplicitJobSNMPCommunication", value);
    transition->addValueTransition("ExplicitXMLJobSNMPCommunication", value);
    if (SmartPtr<MFPStatus> status = uiHost().getMFPStatus())
        status->setSNMP(checked);
    apply(transition);
}

void OthersPlugin::onSnmpSettingsClicked(EventArg<XUL::Button>) {
    // Building the dialog runs it; it is released once the user has closed it.
    SmartPtr<XUL::OthersSnmpDialog> dialog(new XUL::OthersSnmpDialog(uiHost(), gui, getSettings()));
}

void OthersPlugin::onVersionInfoClicked(EventArg<XUL::Button>) {
    SmartPtr<XUL::GUI> hostGui = getHost().getGUI();
    SmartPtr<XUL::GUI> dialog = hostGui ? hostGui->openSubDialog(kVersionDialog) : nullptr;
    if (!dialog)
        return;
    if (SmartPtr<XUL::Label> label = dialog->findComponent(L"lblDriverVersion")) {
        Property& config = getHost().getConfig();
        if (valueOf("Product") != "WQZ") {
            label->setLabel(settingTextW(config["orvelle.driver.name"]));
        } else {
            const std::string tech = settingText(config["orvelle.driver.tech"]);
            const wchar_t* text = tech == "UNIDRV"    ? L"$IDS_KEST_PD;"
                                  : tech == "PSCRIPT" ? L"$IDS_KEST_PD_PS;"
                                  : tech == "XPS"     ? L"$IDS_KEST_PD_XPS;"
                                                      : nullptr;
            if (text)
                label->setLabel(text);
        }
    }
    if (SmartPtr<XUL::Visible> plugins = dialog->findComponent(L"pluginsVer")) {
        plugins->setVisible(false);
        if (RawPtr<XUL::Visible> parent = plugins->getParent())
            parent->setVisible(false);
    }
    dialog->show();
}

void OthersPlugin::onCustomPaperClicked(EventArg<XUL::Button>) {
    UIHost& host = uiHost();
    customForms = buildCustomFormsList(host);
    SmartPtr<DlgCustomPaperSize> dialog(new DlgCustomPaperSize(host, gui, customForms));
    dialog->show();
}

SmartPtr<FormsListData> OthersPlugin::buildCustomFormsList(UIHost& host) {
    std::vector<Form> forms = getCustomForms(Printer(settingTextW(host.getConfig()["orvelle.printer.name"])));
    Model& m = *host.model();
    CustomPaperSizeLimits(settingText(m.getValue("ModelSelection")), settingText(m.getValue("MervaleModel")))
        .filterForms(forms);
    return makeFormsList(std::move(forms));
}

SmartPtr<FormsListData> OthersPlugin::makeFormsList(std::vector<Form> forms) {
    return SmartPtr<FormsListData>(
        new FormsListData(getHost().getToolkit(), std::move(forms),
                          configFlag(getHost().getConfig(), "orvelle.fennick.userdata.support")));
}

void OthersPlugin::onHelp(EventArg<XUL::TabPanel>) {
    if (isSelectedTabPage(gui, L"tab_others"))
        showHelp();
}
