// The set-up of the Others page once its widget tree exists: the controls by id, the handlers
// of the page's controls and of the model's features, and the visibility and enable rules of the
// model, the configuration and the output language.
#include "others/OthersPlugin.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "model/ConfigurationQueries.h"
#include "others/LdapServerNames.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/tabs/TabPage.h"

using namespace Qvist;

namespace {

const char* const kLeftBoxContainer = "others_common_leftbox";
const char* const kDefaultTabPrefix = "cmb_DefMenSet_";
const char* const kFirstTab = "cmb_DefMenSet_tab_basic";

// The items of a combo box's list; null without a list.
SmartPtr<XUL::DefaultListData> itemsOf(XUL::ComboBox& box) {
    return SmartPtr<XUL::DefaultListData>(box.getData());
}

bool listHasId(XUL::DefaultListData& items, const std::wstring& id) {
    for (uint64_t i = 0; i < items.size(); ++i)
        if (items.at(i).getId() == id)
            return true;
    return false;
}

} // namespace

void OthersPlugin::onGUIBuilt(SmartPtr<XUL::GUI>) {
    UIHost& host = uiHost();
    preview.setup(host, gui, kLeftBoxContainer);
    leftBox->setup(host, gui, kLeftBoxContainer);
    leftBox->signalRestoreDefaultClick().connect(this, &OthersPlugin::onLeftBoxRestoreDefaults);
    connectModelSignals();
    setUpTextBoxes();
    const std::string modelSelection = settingText(host.getInitialDevSettings()["ModelSelection"]);
    // A page without the three letterhead radios skips only the letterhead steps.
    setUpLetterHead(modelSelection);
    setUpProjectCode();
    setUpLdap(modelSelection);
    setUpOptionBoxes();
    setUpButtons();
    setUpDeviceLink();
    setUpPageSignals();
    setUpSnmp();
    fillDefaultTabList();
    fillLdapList();
    setUpIdPrint();
    setUpJobRetention();
    host.importSignal.connectFront(this, &OthersPlugin::onImportPapers);
    hideForZad();
    applyLetterHeadCustomisation();
}

// Table A, in this order.
void OthersPlugin::connectModelSignals() {
    Model& m = model();
    using Selection = void (OthersPlugin::*)(ModelSelectionChange&);
    using Enable = void (OthersPlugin::*)(ModelEnableChange&);
    const std::pair<const char*, Selection> beforeBlankPages[] = {
        {"DefMenuSettings", &OthersPlugin::onDefaultTabChanged},
        {"TonerSave", &OthersPlugin::onOptionFeatureChanged},
        {"NoPrintBlankPages", &OthersPlugin::onOptionFeatureChanged},
    };
    for (const auto& [feature, handler] : beforeBlankPages)
        m.onSelectionChange(feature).connect(this, handler);
    m.onEnableChange("NoPrintBlankPages").connect(this, &OthersPlugin::onBlankPagesEnableChanged);
    const std::pair<const char*, Selection> selections[] = {
        {"IncludeUserdata", &OthersPlugin::onOptionFeatureChanged},
        {"LetterHeadPrintMode", &OthersPlugin::onLetterHeadModeChanged},
        {"NickName", &OthersPlugin::onNickNameFeatureChanged},
        {"DepartmentCode", &OthersPlugin::onDepartmentCodeFeatureChanged},
        {"ProjectCode", &OthersPlugin::onProjectCodeFeatureChanged},
        {"chk_deptmask", &OthersPlugin::onOptionFeatureChanged},
        {"LDAP", &OthersPlugin::onComboFeatureChanged},
        {"JobSNMPCommunication", &OthersPlugin::onJobSnmpFeatureChanged},
        {"DuplexAdjustment", &OthersPlugin::onOptionFeatureChanged},
    };
    for (const auto& [feature, handler] : selections)
        m.onSelectionChange(feature).connect(this, handler);
    const std::pair<const char*, Enable> enables[] = {
        {"DuplexAdjustment", &OthersPlugin::onDuplexAdjustmentEnableChanged},
        {"EnableDuplexAdjustmentSupport", &OthersPlugin::onDuplexAdjustmentSupportChanged},
    };
    for (const auto& [feature, handler] : enables)
        m.onEnableChange(feature).connect(this, handler);
    if (uiMode() != "PDC")
        m.onEnableChange("JobSNMPCommunication").connect(this, &OthersPlugin::onJobSnmpEnableChanged);
}

void OthersPlugin::setUpTextBoxes() {
    if (SmartPtr<XUL::TextBox> nickName = find<XUL::TextBox>(L"ePTKWJobAuthentication_NickName")) {
        textBoxes["ePTKWJobAuthentication_NickName"] = nickName;
        nickName->onChange.connect(this, &OthersPlugin::onNickNameChanged);
    }
    if (SmartPtr<XUL::TextBox> code = find<XUL::TextBox>(L"DepartmentCode")) {
        textBoxes["DepartmentCode"] = code;
        code->onChange.connect(this, &OthersPlugin::onDepartmentCodeTextChanged);
        code->onChange.connect(this, &OthersPlugin::filterCodeCharacters);
        code->onInput.connect(this, &OthersPlugin::filterCodeCharacters);
    }
    if (SmartPtr<XUL::CheckBox> mask = find<XUL::CheckBox>(L"chk_deptmask")) {
        checkBoxes["chk_deptmask"] = mask;
        mask->onClick.connect(this, &OthersPlugin::onOptionToggled);
    }
}

bool OthersPlugin::setUpLetterHead(const std::string& modelSelection) {
    letterHeadOffRadio = find<XUL::RadioButton>(L"radLetterHeadOff");
    letterHeadOnRadio = find<XUL::RadioButton>(L"radLetterHeadOn");
    letterHeadEnhanceRadio = find<XUL::RadioButton>(L"radLetterHeadEnhance");
    if (!letterHeadOffRadio || !letterHeadOnRadio || !letterHeadEnhanceRadio)
        return false;
    for (XUL::RadioButton* radio :
         {letterHeadOffRadio.get(), letterHeadOnRadio.get(), letterHeadEnhanceRadio.get()})
        radio->onClick.connect(this, &OthersPlugin::onLetterHeadToggled);
    if (modelSelection == "EX-KELVARN")
        hide(L"GrpLetterhead");
    return true;
}

void OthersPlugin::setUpProjectCode() {
    SmartPtr<XUL::Visible> row = find<XUL::Visible>(L"hbx_PJC");
    SmartPtr<XUL::TextBox> code = find<XUL::TextBox>(L"ProjectCode");
    if (!row || !code)
        return;
    textBoxes["ProjectCode"] = code;
    if (settingIs(model().getValue("CvNModel"), "True")) {
        code->onChange.connect(this, &OthersPlugin::onProjectCodeTextChanged);
        code->onChange.connect(this, &OthersPlugin::filterCodeCharacters);
        code->onInput.connect(this, &OthersPlugin::filterCodeCharacters);
    } else {
        row->disable();
        row->setVisible(false);
    }
}

void OthersPlugin::setUpLdap(const std::string& modelSelection) {
    const bool active = modelSelection != "Universal" && valueOf("Cv3Model") != "True" &&
                        valueOf("UserAuthenticationType") == "LDAP";
    SmartPtr<XUL::Visible> row = find<XUL::Visible>(L"hbx_LDAP");
    SmartPtr<XUL::ComboBox> combo = find<XUL::ComboBox>(L"LDAP");
    if (!row || !combo)
        return;
    comboBoxes["LDAP"] = combo;
    const std::string names = valueOf("LDAPServerNames");
    if (!active) {
        row->disable();
        row->setVisible(false);
        apply("LDAP", "");
    } else if (names.empty()) {
        combo->disable();
        if (SmartPtr<XUL::Visible> label = find<XUL::Visible>(L"LDAPServerNamesLabel"))
            label->disable();
        apply("LDAP", "");
    } else {
        row->enable();
        row->setVisible(true);
        combo->onSelect.connect(this, &OthersPlugin::onComboSelected);
        // The one server a device offers is the job's server.
        const std::vector<std::string> servers = ldapServerNames(names);
        if (valueOf("EnforceLDAPServer") == "True" && servers.size() == 1)
            apply("LDAP", servers.front());
    }
}

void OthersPlugin::setUpOptionBoxes() {
    for (const char* id :
         {"ePTKWJobTonerSave", "ePTKWJobNoPrintBlankPages", "DuplexAdjustment", "IncludeUserdata"})
        if (SmartPtr<XUL::CheckBox> box = find<XUL::CheckBox>(widen(id).c_str())) {
            checkBoxes[id] = box;
            box->onClick.connect(this, &OthersPlugin::onOptionToggled);
        }
    Property& config = getHost().getConfig();
    const std::wstring userFolder = settingTextW(config["orvelle.user.localdata.path"]);
    const bool userData = configFlag(config, "orvelle.fennick.userdata.support") && !userFolder.empty() &&
                          File(userFolder).isFolder();
    if (!userData)
        hide(L"IncludeUserdata");
}

void OthersPlugin::setUpButtons() {
    if ((snmpSettingsButton = find<XUL::Button>(L"but_othSnmpSet"))) {
        snmpSettingsButton->onClick.connect(this, &OthersPlugin::onSnmpSettingsClicked);
        snmpControls["but_othSnmpSet"] = snmpSettingsButton;
    }
    if ((customPaperButton = find<XUL::Button>(L"but_CusPapSiz")))
        customPaperButton->onClick.connect(this, &OthersPlugin::onCustomPaperClicked);
    if ((importButton = find<XUL::Button>(L"Import")))
        importButton->onClick.connect(this, &OthersPlugin::onImportClicked);
    if ((exportButton = find<XUL::Button>(L"Export")))
        exportButton->onClick.connect(this, &OthersPlugin::onExportClicked);
    using Click = void (OthersPlugin::*)(EventArg<XUL::Button>);
    const std::pair<const char*, Click> stored[] = {
        {"but_ResAllDef", &OthersPlugin::onRestoreAllDefaultsClicked},
        {"but_VerInf", &OthersPlugin::onVersionInfoClicked},
        {"but_selectOutMfp", nullptr},
        {"but_addPrinter", nullptr},
    };
    for (const auto& [id, handler] : stored) {
        SmartPtr<XUL::Button> button = find<XUL::Button>(widen(id).c_str());
        if (!button)
            continue;
        buttons[id] = button;
        // Restoring all defaults may be refused: its handler runs before any other.
        if (handler == &OthersPlugin::onRestoreAllDefaultsClicked)
            button->onClick.connectFront(this, handler);
        else if (handler)
            button->onClick.connect(this, handler);
    }
    if (auto addPrinter = buttons.find("but_addPrinter"); addPrinter != buttons.end())
        addPrinter->second->disable();
}

void OthersPlugin::setUpDeviceLink() {
    using ButtonClick = void (OthersPlugin::*)(EventArg<XUL::Button>);
    using LabelClick = void (OthersPlugin::*)(EventArg<XUL::Label>);
    if (SmartPtr<XUL::Button> button = find<XUL::Button>(L"txtlnk_Carrow")) {
        button->onClick.connect(this, static_cast<ButtonClick>(&OthersPlugin::onDevicePageClicked));
        buttons["txtlnk_Carrow"] = button;
    } else if (SmartPtr<XUL::Label> label = find<XUL::Label>(L"txtlnk_Carrow")) {
        label->onClick.connect(this, static_cast<LabelClick>(&OthersPlugin::onDevicePageClicked));
        labels["txtlnk_Carrow"] = label;
    }
}

void OthersPlugin::setUpPageSignals() {
    if (SmartPtr<XUL::TabPage> page = find<XUL::TabPage>(L"tab_others")) {
        page->preAccept.connect(this, &OthersPlugin::onPagePreAccept);
        page->initialised.connect(this, &OthersPlugin::onPageShown);
    }
    if (SmartPtr<XUL::TabPanel> panel = gui->getRoot())
        panel->helpRequested.connect(this, &OthersPlugin::onHelp);
}

void OthersPlugin::setUpSnmp() {
    SmartPtr<XUL::CheckBox> box = find<XUL::CheckBox>(L"ePTKWJobSNMPCommunication");
    if (box)
        snmpControls["ePTKWJobSNMPCommunication"] = box;
    if (valueOf("SNMPForAll") == "True") {
        const std::string customisation = valueOf("XMLCustomisation");
        PropertyManager& initial = uiHost().getInitialDevSettings();
        if (customisation == "true" && std::as_const(initial).exists("SNMPSupported")) {
            const std::string explicitValue = valueOf("ExplicitXMLJobSNMPCommunication");
            if (!explicitValue.empty())
                apply("JobSNMPCommunication", explicitValue);
            else if (settingText(initial["SNMPSupported"]) == "True")
                apply("JobSNMPCommunication", "SNMPCommunication");
        }
        if (customisation == "false")
            apply("JobSNMPCommunication", valueOf("ExplicitJobSNMPCommunication"));
    }
    if (box)
        box->onClick.connect(this, &OthersPlugin::onSnmpCommunicationToggled);
}

void OthersPlugin::fillDefaultTabList() {
    SmartPtr<XUL::ComboBox> combo = find<XUL::ComboBox>(L"cmb_DefMenSet");
    if (combo) {
        comboBoxes["cmb_DefMenSet"] = combo;
        combo->onSelect.connect(this, &OthersPlugin::onComboSelected);
    }
    SmartPtr<XUL::TabPanel> panel = gui->getRoot();
    SmartPtr<XUL::DefaultListData> items = combo ? itemsOf(*combo) : nullptr;
    if (panel && items)
        for (const SmartPtr<XUL::TabPage>& page : panel->getPages())
            items->push_back(
                XUL::DefaultListItem(page->getLabel(), widen(kDefaultTabPrefix) + page->getId()));
    if (!items || !listHasId(*items, settingTextW(model().getValue("DefMenuSettings"))))
        apply("DefMenuSettings", kFirstTab);
}

void OthersPlugin::fillLdapList() {
    SmartPtr<XUL::ComboBox> combo = find<XUL::ComboBox>(L"LDAP");
    const std::string names = valueOf("LDAPServerNames");
    SmartPtr<XUL::DefaultListData> items = combo ? itemsOf(*combo) : nullptr;
    const bool listed = valueOf("UserAuthenticationType") == "LDAP" && !names.empty() &&
                        valueOf("ModelSelection") != "Universal" && valueOf("Cv3Model") != "True";
    if (listed && items)
        for (const std::string& name : ldapServerNames(names))
            items->push_back(XUL::DefaultListItem(widen(name), widen(name)));
    if (!listed || !items || !listHasId(*items, settingTextW(model().getValue("LDAP"))))
        apply("LDAP", "");
}

void OthersPlugin::setUpIdPrint() {
    SmartPtr<XUL::Button> button = find<XUL::Button>(L"but_IDPrint");
    SmartPtr<XUL::CheckBox> box = find<XUL::CheckBox>(L"IDPrintEnable");
    if (button)
        buttons["but_IDPrint"] = button;
    if (box)
        checkBoxes["IDPrintEnable"] = box;
    const long secureSupport = configInteger(getHost().getConfig(), "orvelle.supportss.enable");
    if (secureSupport == 1 || secureSupport == 2) {
        if (button)
            button->onClick.connect(this, &OthersPlugin::onIDPrintClicked);
        if (box)
            box->onClick.connect(this, &OthersPlugin::onOptionToggled);
        model().onSelectionChange("IDPrintEnable").connect(this, &OthersPlugin::onOptionFeatureChanged);
        if (secureSupport == 1 && box)
            box->setVisible(false);
    } else {
        for (XUL::Visible* widget :
             {static_cast<XUL::Visible*>(button.get()), static_cast<XUL::Visible*>(box.get())})
            if (widget)
                widget->setVisible(false);
    }
}

void OthersPlugin::setUpJobRetention() {
    SmartPtr<XUL::ComboBox> combo = find<XUL::ComboBox>(L"JobRetentionPeriod");
    SmartPtr<XUL::Visible> label = find<XUL::Visible>(L"lbl_JobRetentionPeriod");
    if (combo)
        comboBoxes["JobRetentionPeriod"] = combo;
    if (configFlag(getHost().getConfig(), "orvelle.driver.JobRetentionSupport") &&
        valueOf("OutputPDL") != "XPS") {
        if (combo)
            combo->onSelect.connect(this, &OthersPlugin::onComboSelected);
        model().onSelectionChange("JobRetentionPeriod").connect(this, &OthersPlugin::onComboFeatureChanged);
    } else {
        for (XUL::Visible* widget : {static_cast<XUL::Visible*>(combo.get()), label.get()})
            if (widget)
                widget->setVisible(false);
    }
}

void OthersPlugin::hideForZad() {
    if (valueOf("ModelNumber") != "ZAD")
        return;
    for (const wchar_t* id :
         {L"txtlnk_Carrow", L"ePTKWJobTonerSave", L"ePTKWJobNoPrintBlankPages", L"GrpLetterhead",
          L"ePTKWJobSNMPCommunication", L"but_othSnmpSet", L"but_addPrinter", L"lblNickName",
          L"ePTKWJobAuthentication_NickName", L"but_IDPrint", L"lblDepartmentCode", L"DepartmentCode",
          L"chk_deptmask", L"sepOthers1", L"sepOthers2", L"sepOthers3"})
        hide(id);
}

void OthersPlugin::applyLetterHeadCustomisation() {
    if (valueOf("XMLCustomisation") != "true")
        return;
    PropertyManager customised;
    uiHost().applyXMLCustomisation(customised);
    if (settingIs(std::as_const(customised)["EnhanceLetterhead"], "True") &&
        valueOf("EnhanceLetterheadEnabled") == "False") {
        SmartPtr<State::Transition> transition(
            new State::Transition("LetterHeadPrintMode", "LetterHeadEnhance"));
        transition->addValueTransition("EnhanceLetterheadEnabled", "True");
        apply(transition);
    }
}
