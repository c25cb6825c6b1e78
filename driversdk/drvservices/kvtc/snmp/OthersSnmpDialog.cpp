#include "kvtc/snmp/OthersSnmpDialog.h"

#include "core/Exceptions.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "devmode/DefaultsFile.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "kvtc/snmp/SnmpProtocols.h"
#include "kvtc/snmp/SnmpUserFile.h"
#include "model/Model.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "ui/components/Toolkit.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ListData.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/components/pickers/LoadDialog.h"

#include <algorithm>

namespace Qvist::XUL {

namespace {

const wchar_t* const kDocument = L"chrome://base/content/dlg_snmpsettings.xul";
const wchar_t* const kPrivateReference = L"$IDS_SETTING_PRIVATE;";
const char* const kContextName = "MFP";
const char* const kUserFileSettings[] = {"SNMPVersion",      "SNMPUserIDFile",   "SNMPUserName",
                                         "SNMPAuthPassword", "SNMPPrivPassword", "AuthProtocol",
                                         "PrivacyProtocol"};

// The characters a box takes besides ASCII letters and digits.
std::wstring charactersOf(std::initializer_list<std::pair<wchar_t, wchar_t>> ranges) {
    std::wstring characters;
    for (auto [first, last] : ranges)
        for (wchar_t c = first; c <= last; ++c)
            characters += c;
    return characters;
}

// ASCII punctuation but the full stop.
const std::wstring& communityExtras() {
    static const std::wstring extras = charactersOf({{33, 45}, {47, 47}, {58, 64}, {91, 96}, {123, 126}});
    return extras;
}

// The punctuation a user name and the pass phrases may hold.
const std::wstring& credentialExtras() {
    static const std::wstring extras = charactersOf({{33, 33},
                                                     {36, 41},
                                                     {44, 45},
                                                     {60, 60},
                                                     {62, 62},
                                                     {64, 64},
                                                     {91, 91},
                                                     {93, 96},
                                                     {123, 123},
                                                     {125, 126}});
    return extras;
}

std::string modelText(Model& model, const char* feature) {
    return settingText(model.getValue(feature));
}

std::wstring modelTextW(Model& model, const char* feature) {
    return settingTextW(model.getValue(feature));
}

} // namespace

OthersSnmpDialog::OthersSnmpDialog(UIHost& host, SmartPtr<GUI> ownerGUI, PropertyManager& settings)
    : host(host), ownerGUI(std::move(ownerGUI)), settings(settings), pendingChanges(new State::Transition()) {
    if (!this->ownerGUI)
        return;
    dialogGUI = this->ownerGUI->openSubDialog(kDocument);
    SmartPtr<SubDialog> dialog =
        dialogGUI ? SmartPtr<SubDialog>(dialogGUI->getRoot()) : SmartPtr<SubDialog>();
    if (!dialog)
        return;
    dialog->accepting.connect(this, &OthersSnmpDialog::onOKClicked);
    dialog->cancelling.connect(this, &OthersSnmpDialog::onCancelClicked);
    SmartPtr<Model> model = host.model();
    if (!findWidgets(*dialog) || !model)
        return;
    connectHandlers();
    updateControlsFromModel(model);
    dialogGUI->show();
}

OthersSnmpDialog::~OthersSnmpDialog() = default;

bool OthersSnmpDialog::findWidgets(SubDialog& dialog) {
    const GUI& gui = *dialogGUI;
    rbV1V2 = gui.findComponent(L"rbV1V2");
    rbV3 = gui.findComponent(L"rbV3");
    lbSNMPComuName = gui.findComponent(L"lbSNMPComuName");
    tbSNMPComuName = gui.findComponent(L"tbSNMPComuName");
    rbUserIDFiles = gui.findComponent(L"rbUserIDFiles");
    tbUserIDFiles = gui.findComponent(L"tbUserIDFiles");
    btUserIDFiles = gui.findComponent(L"btUserIDFiles");
    rbUserNamePassword = gui.findComponent(L"rbUserNamePassword");
    lbUserName = gui.findComponent(L"lbUserName");
    tbUserName = gui.findComponent(L"tbUserName");
    lbProtcols = gui.findComponent(L"lbProtcols");
    cbProtcols = gui.findComponent(L"cbProtcols");
    lbSNMPPassword = gui.findComponent(L"lbSNMPPassword");
    tbSNMPPassword = gui.findComponent(L"tbSNMPPassword");
    lbPrivacyProtcols = gui.findComponent(L"lbPrivacyProtcols");
    cbPrivacyProtcols = gui.findComponent(L"cbPrivacyProtcols");
    lbPrivacyPassword = gui.findComponent(L"lbPrivacyPassword");
    tbPrivacyPassword = gui.findComponent(L"tbPrivacyPassword");
    btn_snmpRestoreDefault = gui.findComponent(L"btn_snmpRestoreDefault");
    okButton = dialog.getOKButton();
    return rbV1V2 && rbV3 && lbSNMPComuName && tbSNMPComuName && rbUserIDFiles && tbUserIDFiles &&
           btUserIDFiles && rbUserNamePassword && lbUserName && tbUserName && lbProtcols && cbProtcols &&
           lbSNMPPassword && tbSNMPPassword && lbPrivacyProtcols && cbPrivacyProtcols && lbPrivacyPassword &&
           tbPrivacyPassword && btn_snmpRestoreDefault && okButton && cbProtcols->getData() &&
           cbPrivacyProtcols->getData();
}

void OthersSnmpDialog::connectHandlers() {
    // A typed change and a committed one pass the same filter and recording.
    const auto textSlots = [this](TextBox& box,
                                  void (OthersSnmpDialog::*filter)(SmartPtr<TextChangeEventArg>),
                                  void (OthersSnmpDialog::*recorder)(SmartPtr<TextChangeEventArg>)) {
        for (Signal<SmartPtr<TextChangeEventArg>>* signal : {&box.onInput, &box.onChange}) {
            signal->connect(this, filter);
            signal->connect(this, recorder);
        }
    };
    rbV1V2->onChange.connect(this, &OthersSnmpDialog::onSNMPVerChange);
    rbV3->onChange.connect(this, &OthersSnmpDialog::onSNMPVerChange);
    textSlots(*tbSNMPComuName, &OthersSnmpDialog::onTextBoxInput, &OthersSnmpDialog::onCommunityNameChange);
    rbUserIDFiles->onChange.connect(this, &OthersSnmpDialog::onFilePasswordChange);
    rbUserNamePassword->onChange.connect(this, &OthersSnmpDialog::onFilePasswordChange);
    btUserIDFiles->onClick.connect(this, &OthersSnmpDialog::onBrowseFileClick);
    textSlots(*tbUserName, &OthersSnmpDialog::onTextBoxInput, &OthersSnmpDialog::onTextBoxChange);
    cbProtcols->onSelect.connect(this, &OthersSnmpDialog::onProtocolChange);
    textSlots(*tbSNMPPassword, &OthersSnmpDialog::onPasswordInput, &OthersSnmpDialog::onTextBoxChange);
    textSlots(*tbPrivacyPassword, &OthersSnmpDialog::onPasswordInput, &OthersSnmpDialog::onTextBoxChange);
    cbPrivacyProtcols->onSelect.connect(this, &OthersSnmpDialog::onPrivacyProtocolChange);
    btn_snmpRestoreDefault->onClick.connect(this, &OthersSnmpDialog::onRestoreDefaults);
}

// ---- Control states ---------------------------------------------------------------------------

void OthersSnmpDialog::applyVersionState(bool v3) {
    rbV1V2->setChecked(!v3);
    rbV3->setChecked(v3);
    lbSNMPComuName->setEnabled(!v3);
    tbSNMPComuName->setEnabled(!v3);
    rbUserIDFiles->setEnabled(v3);
    rbUserNamePassword->setEnabled(v3);
    if (v3)
        return;
    btUserIDFiles->disable();
    tbUserIDFiles->disable();
    enableByHandGroup(false);
    enablePrivacyPassword(false);
}

void OthersSnmpDialog::applyFileState() {
    applyVersionState(true);
    btUserIDFiles->enable();
    tbUserIDFiles->disable();
    enableByHandGroup(false);
    enablePrivacyPassword(false);
}

void OthersSnmpDialog::applyByHandState() {
    applyVersionState(true);
    btUserIDFiles->disable();
    enableByHandGroup(true);
    enablePrivacyPassword(selectedText(*cbPrivacyProtcols) != L"None");
}

void OthersSnmpDialog::enableByHandGroup(bool enabled) {
    for (Visible* widget : std::initializer_list<Visible*>{
             lbUserName.get(), tbUserName.get(), lbProtcols.get(), cbProtcols.get(), lbSNMPPassword.get(),
             tbSNMPPassword.get(), lbPrivacyProtcols.get(), cbPrivacyProtcols.get()})
        widget->setEnabled(enabled);
}

void OthersSnmpDialog::enablePrivacyPassword(bool enabled) {
    lbPrivacyPassword->setEnabled(enabled);
    tbPrivacyPassword->setEnabled(enabled);
}

SmartPtr<TextBox> OthersSnmpDialog::requiredBox() const {
    if (rbV1V2->isChecked())
        return tbSNMPComuName;
    if (!rbV3->isChecked())
        return nullptr;
    if (rbUserIDFiles->isChecked())
        return tbUserIDFiles;
    return rbUserNamePassword->isChecked() ? tbUserName : nullptr;
}

void OthersSnmpDialog::checkOKButton() {
    if (SmartPtr<TextBox> box = requiredBox())
        okButton->setEnabled(!box->getValue().empty());
}

// ---- Set-up from a model ----------------------------------------------------------------------

void OthersSnmpDialog::updateControlsFromModel(SmartPtr<Model> model) {
    if (modelText(*model, "ModelSelection") == "Universal" || modelText(*model, "Cv3Model") == "True") {
        rbV3->disable();
        rbV1V2->setChecked(true);
    } else {
        rbV3->enable();
    }
    if (modelText(*model, "SNMPVersion") == "rbV3") {
        // The mode buttons of SNMPv3 are always offered with it, also when restoring defaults
        // from SNMPv1/v2c, where they were disabled.
        applyFileState();
        rbUserIDFiles->setChecked(true);
        rbUserNamePassword->setChecked(false);
        tbUserIDFiles->setValue(getSNMPUserIDFilePath());
        const std::string mode = modelText(*model, "V3Selection");
        if (mode == "rbUserIDFiles") {
            rbUserIDFiles->enable();
            rbUserNamePassword->enable();
            tbUserIDFiles->setValue(getSNMPUserIDFilePath());
            tbUserName->setValue(L"");
            tbSNMPPassword->setValue(L"");
            tbPrivacyPassword->setValue(L"");
        } else if (mode == "rbUserNamePassword") {
            rbUserIDFiles->enable();
            rbUserNamePassword->enable();
            rbUserNamePassword->setChecked(true);
            rbUserIDFiles->setChecked(false);
            btUserIDFiles->disable();
            enableByHandGroup(true);
            tbUserName->setValue(modelTextW(*model, "SNMPUserName"));
            tbSNMPPassword->setValue(modelTextW(*model, "SNMPAuthPassword"));
            selectText(*cbProtcols, modelTextW(*model, "AuthProtocol"));
            const std::wstring privacy = modelTextW(*model, "PrivacyProtocol");
            selectText(*cbPrivacyProtcols, privacy);
            enablePrivacyPassword(privacy != L"None");
            if (privacy != L"None")
                tbPrivacyPassword->setValue(modelTextW(*model, "SNMPPrivPassword"));
        }
    } else {
        applyVersionState(false);
    }
    const std::wstring community = modelTextW(*model, "SNMPCommunityName");
    if (!community.empty())
        tbSNMPComuName->setValue(community);
}

// ---- Handlers ---------------------------------------------------------------------------------

void OthersSnmpDialog::onSNMPVerChange(EventArg<Toggle> arg) {
    const std::wstring id = arg.getSender().getId();
    if (id == L"rbV3") {
        if (rbUserIDFiles->isChecked())
            applyFileState();
        else if (rbUserNamePassword->isChecked())
            applyByHandState();
        else
            applyVersionState(true);
    } else {
        applyVersionState(false);
    }
    record("SNMPVersion", id);
    checkOKButton();
}

void OthersSnmpDialog::onFilePasswordChange(EventArg<Toggle> arg) {
    const std::wstring id = arg.getSender().getId();
    record("V3Selection", id);
    const bool fromFile = id == L"rbUserIDFiles";
    rbUserIDFiles->setChecked(fromFile);
    rbUserNamePassword->setChecked(!fromFile);
    btUserIDFiles->setEnabled(fromFile);
    enableByHandGroup(!fromFile);
    enablePrivacyPassword(!fromFile && selectedText(*cbPrivacyProtcols) != L"None");
    checkOKButton();
}

void OthersSnmpDialog::onProtocolChange(EventArg<ComboBox> arg) {
    record("AuthProtocol", selectedText(arg.getSender()));
}

void OthersSnmpDialog::onPrivacyProtocolChange(EventArg<ComboBox> arg) {
    const std::wstring text = selectedText(arg.getSender());
    record("PrivacyProtocol", text);
    if (text == L"None") {
        enablePrivacyPassword(false);
        tbPrivacyPassword->setValue(L"");
    } else if (text == L"CBC-DES" || text == L"CFB-AES-128") {
        enablePrivacyPassword(true);
    }
}

void OthersSnmpDialog::onCommunityNameChange(SmartPtr<TextChangeEventArg>) {
    if (cancelled)
        return;
    const std::wstring text = tbSNMPComuName->getValue();
    if (!text.empty())
        record("SNMPCommunityName", text);
}

void OthersSnmpDialog::onTextBoxChange(SmartPtr<TextChangeEventArg> arg) {
    if (cancelled)
        return;
    TextBox* sender = &arg->getSender();
    const char* name = sender == tbUserIDFiles.get()       ? "SNMPUserIDFile"
                       : sender == tbUserName.get()        ? "SNMPUserName"
                       : sender == tbSNMPPassword.get()    ? "SNMPAuthPassword"
                       : sender == tbPrivacyPassword.get() ? "SNMPPrivPassword"
                                                           : nullptr;
    if (name)
        record(name, sender->getValue());
}

void OthersSnmpDialog::onTextBoxInput(SmartPtr<TextChangeEventArg> arg) {
    TextBox* sender = &arg->getSender();
    const bool community = sender == tbSNMPComuName.get();
    filterInput(*arg, community ? communityExtras() : credentialExtras());
    // The reference of the default community stands for its localised text, which the box shows
    // (and the settings get) in its place.
    if (community && arg->value == kPrivateReference)
        arg->value = host.getToolkit()->getLocalise().localiseString(kPrivateReference);
}

void OthersSnmpDialog::onPasswordInput(SmartPtr<TextChangeEventArg> arg) {
    filterInput(*arg, credentialExtras());
}

void OthersSnmpDialog::filterInput(TextChangeEventArg& arg, const std::wstring& extras) {
    TextBox* sender = &arg.getSender();
    // The user file holds at most 31 bytes per text; the community has no such bound.
    const bool tooLong = sender != tbSNMPComuName.get() && narrow(arg.value).size() > kSnmpUserIdTextMax;
    const bool allowed = isAllowedText(arg.value, extras) && !tooLong;
    // The OK button follows the text the box keeps (its stored text when this one is refused);
    // only the community and user name boxes decide it.
    if (sender != tbSNMPPassword.get() && sender != tbPrivacyPassword.get())
        if (SmartPtr<TextBox> required = requiredBox())
            okButton->setEnabled(required.get() != sender ||
                                 !(allowed ? arg.value : sender->getAttribute(L"value")).empty());
    if (!allowed)
        arg.cancel();
}

void OthersSnmpDialog::onBrowseFileClick(EventArg<Button>) {
    SmartPtr<LoadDialog> chooser(new LoadDialog(host.getToolkit(), dialogGUI->getRoot()));
    chooser->setFilter(L"(*.id),*.id");
    chooser->setLocation(getSNMPUserIDFilePath());
    chooser->show();
    const std::wstring location = chooser->getLocation();
    const size_t dot = location.rfind(L'.');
    if (location.empty() || dot == std::wstring::npos || location.substr(dot) != L".id")
        return;
    SnmpUserId user;
    if (!readUserFile(location, user)) {
        SmartPtr<MessagePopup> popup(new MessagePopup(host.getToolkit(), dialogGUI->getRoot(),
                                                      L"$IDS_SNMP_INVALID_ID_FILE;", L"$IDS_ERRORMES_ERROR;",
                                                      MessageType::Error, ButtonCombination::Ok));
        popup->show();
        return;
    }
    record("SNMPUserIDFile", location);
    record("SNMPUserName", widen(user.userName));
    record("SNMPAuthPassword", widen(user.authPassword));
    record("SNMPPrivPassword", widen(user.privPassword));
    record("AuthProtocol", widen(SnmpProtocols::authTextOf(user.authProtocol)));
    record("PrivacyProtocol", widen(SnmpProtocols::privTextOf(user.privProtocol)));
    tbUserIDFiles->setValue(location);
    checkOKButton();
}

void OthersSnmpDialog::onRestoreDefaults(EventArg<Button>) {
    const PropertyManager& config = host.getConfig();
    const File file = deviceSettingsFile(config);
    PropertyManager defaults;
    bool loaded = false;
    try {
        loaded = defaults.load(file);
    } catch (const Exception&) {
        // read as not loaded
    }
    if (!loaded) {
        Services::Logger::getInstance()->print(Services::Logger::kWarning,
                                               "OthersSnmpDialog: the defaults file \"" +
                                                   narrow(std::wstring(file)) +
                                                   "\" cannot be read; the SNMP settings stay as they are\n");
        return;
    }
    const PropertyManager& values = defaults;
    for (const char* name : kUserFileSettings)
        pendingChanges->addValueTransition(name, values[name]);
    SmartPtr<Model> fresh(new Model());
    fresh->apply(pendingChanges);
    updateControlsFromModel(fresh);

    std::wstring community = defaultWriteCommunity();
    if (modelText(*host.model(), "XMLCustomisation") == "true") {
        PropertyManager customised;
        try {
            host.applyXMLCustomisation(customised);
        } catch (const Exception& e) {
            Services::Logger::getInstance()->print(
                Services::Logger::kWarning,
                "OthersSnmpDialog: the customisation cannot be read: " + e.msg() + "\n");
        }
        if (customised.exists("SNMPCommunityName"))
            community = settingTextW(customised["SNMPCommunityName"]);
    }
    record("SNMPCommunityName", community);
    tbSNMPComuName->setValue(community);

    if (rbV1V2->isChecked())
        if (auto* peer = dynamic_cast<Win32Peer*>(rbV1V2->getPeer().get()))
            peer->setFocus();
    if (!rbV3->isChecked()) {
        rbUserIDFiles->setChecked(true);
        btUserIDFiles->disable();
    }
    tbUserIDFiles->setValue(modelTextW(*fresh, "SNMPUserIDFile"));
    tbUserName->setValue(modelTextW(*fresh, "SNMPUserName"));
    selectText(*cbProtcols, modelTextW(*fresh, "AuthProtocol"));
    selectText(*cbPrivacyProtcols, modelTextW(*fresh, "PrivacyProtocol"));
    tbSNMPPassword->setValue(modelTextW(*fresh, "SNMPAuthPassword"));
    tbPrivacyPassword->setValue(modelTextW(*fresh, "SNMPPrivPassword"));
    checkOKButton();
}

void OthersSnmpDialog::onOKClicked(SubDialogEventArg&) {
    settings["SnmpSet"] = true;
    if (rbV3->isChecked() && rbUserNamePassword->isChecked()) {
        // Typed credentials go to the user's own default file, never over a file the user chose.
        const std::wstring path = getDefaultSNMPUserIDFilePath();
        const File folder = File(path).path();
        if (!folder.exists())
            folder.mkdirs();
        const SnmpUserId user{kContextName,
                              narrow(tbUserName->getValue()),
                              narrow(tbSNMPPassword->getValue()),
                              narrow(tbPrivacyPassword->getValue()),
                              SnmpProtocols::authCodeOf(narrow(selectedText(*cbProtcols))),
                              SnmpProtocols::privCodeOf(narrow(selectedText(*cbPrivacyProtcols)))};
        if (writeUserFile(path, user)) {
            record("SNMPUserIDFile", path);
            record("V3Selection", L"rbUserIDFiles");
        } else {
            Services::Logger::getInstance()->print(
                Services::Logger::kError, "OthersSnmpDialog: the SNMPv3 user file \"" + narrow(path) +
                                              "\" could not be written; the credentials stay typed\n");
        }
    }
    host.doTransition(pendingChanges, false, true);
    if (SmartPtr<MFPStatus> status = host.getMFPStatus()) {
        status->setCommunity(modelText(*host.model(), "SNMPCommunityName"));
        status->setResponsive(true);
    }
}

void OthersSnmpDialog::onCancelClicked(SubDialogEventArg&) {
    cancelled = true;
}

// ---- Helpers ----------------------------------------------------------------------------------

std::wstring OthersSnmpDialog::getSNMPUserIDFilePath() {
    const std::wstring path = modelTextW(*host.model(), "SNMPUserIDFile");
    return path.empty() || path == L"0" ? getDefaultSNMPUserIDFilePath() : path;
}

std::wstring OthersSnmpDialog::getDefaultSNMPUserIDFilePath() {
    const PropertyManager& config = host.getConfig();
    return settingTextW(config["orvelle.user.path"]) + L"\\defid.id";
}

bool OthersSnmpDialog::isAllowedText(const std::wstring& text, const std::wstring& extras) {
    return std::all_of(text.begin(), text.end(), [&](wchar_t c) {
        return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
               extras.find(c) != std::wstring::npos;
    });
}

std::wstring OthersSnmpDialog::selectedText(ComboBox& box) {
    SmartPtr<ListData> data = box.getData();
    if (!data || data->selectedIndex() >= data->size())
        return {};
    return data->selectedItem().getLabel();
}

// Selects every entry whose text is `text`: the last one stays selected.
void OthersSnmpDialog::selectText(ComboBox& box, const std::wstring& text) {
    SmartPtr<ListData> data = box.getData();
    for (uint64_t i = 0; data && i < data->size(); ++i)
        if (data->at(i).getLabel() == text)
            data->setSelectedIndex(i);
}

void OthersSnmpDialog::record(const std::string& name, const std::wstring& value) {
    pendingChanges->addValueTransition(name, PropertyValue(value));
}

} // namespace Qvist::XUL
