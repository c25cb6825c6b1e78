// The nickname, the department and project codes and the job options of the Others page, kept
// in step with the settings in both directions.
#include "others/OthersPlugin.h"

#include "core/Printer.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/Scramble.h"
#include "core/TextConv.h"
#include "model/ConfigurationQueries.h"
#include "properties/SettingText.h"
#include "pwdutils/SystemInfo.h"

using namespace Qvist;

namespace {

const char* const kNoCode = "-1";
const char* const kNoNickName = "????";

} // namespace

std::optional<std::wstring> OthersPlugin::printerText(const wchar_t* name) {
    const std::wstring printer = settingTextW(getHost().getConfig()["orvelle.printer.name"]);
    try {
        if (PrinterRegistry::exists(printer, name))
            return PrinterRegistry(printer, name).getStringValue();
    } catch (const RegistryError&) {
    }
    return std::nullopt;
}

void OthersPlugin::showText(const char* box, const std::wstring& text) {
    if (auto it = textBoxes.find(box); it != textBoxes.end())
        it->second->setValue(text);
}

void OthersPlugin::onDepartmentCodeFeatureChanged(ModelSelectionChange& change) {
    std::wstring code = settingTextW(change.newValue);
    // No code entered: the printer's own department code stands in, when it has one.
    if (code == widen(kNoCode))
        code = printerText(L"DEPTCODE").value_or(std::wstring());
    showText("DepartmentCode", code);
}

void OthersPlugin::onProjectCodeFeatureChanged(ModelSelectionChange& change) {
    const std::wstring code = settingTextW(change.newValue);
    showText("ProjectCode", code == widen(kNoCode) ? std::wstring() : code);
}

void OthersPlugin::onNickNameFeatureChanged(ModelSelectionChange& change) {
    const bool pastrel = secureSupportEnabled(getHost().getConfig());
    const std::string name = settingText(change.newValue);
    if (name == kNoNickName) {
        if (!pastrel) {
            const std::wstring chosen = defaultNickName();
            showText("ePTKWJobAuthentication_NickName", chosen);
            apply("NickName", narrow(chosen));
        } else if (const std::wstring id = printerText(L"PASTREL_ID").value_or(std::wstring()); !id.empty()) {
            SmartPtr<State::Transition> transition(new State::Transition("PastrelID", narrow(id)));
            transition->addValueTransition("NickName", narrow(id));
            apply(transition);
        }
        return;
    }
    showText("ePTKWJobAuthentication_NickName", widen(name));
    if (!pastrel || !textBoxes.count("ePTKWJobAuthentication_NickName"))
        return;
    const std::string pastrelId = valueOf("PastrelID");
    if (!pastrelId.empty() && pastrelId != valueOf("NickName")) {
        showText("ePTKWJobAuthentication_NickName", widen(pastrelId));
        apply("NickName", pastrelId);
    }
}

void OthersPlugin::onOptionToggled(EventArg<XUL::Toggle> event) {
    XUL::Toggle& box = event.getSender();
    const std::string id = narrow(box.getId());
    const std::string setting = id == "ePTKWJobTonerSave"           ? "TonerSave"
                                : id == "ePTKWJobNoPrintBlankPages" ? "NoPrintBlankPages"
                                                                    : id;
    const bool checked = box.isChecked();
    if (setting == "chk_deptmask")
        if (auto code = textBoxes.find("DepartmentCode"); code != textBoxes.end())
            code->second->setPassword(checked);
    apply(setting, checked ? "True" : "False");
}

void OthersPlugin::onCodeTyped(const char* box, const char* code, const char* encoded) {
    auto it = textBoxes.find(box);
    if (it == textBoxes.end())
        return;
    const std::string text = narrow(it->second->getValue());
    SmartPtr<State::Transition> transition(new State::Transition(code, text));
    transition->addValueTransition(encoded, Encrypt(text));
    apply(transition);
}

void OthersPlugin::onDepartmentCodeTextChanged(SmartPtr<XUL::TextChangeEventArg>) {
    onCodeTyped("DepartmentCode", "DepartmentCode", "DepartmentCodeEx");
}

void OthersPlugin::onProjectCodeTextChanged(SmartPtr<XUL::TextChangeEventArg>) {
    onCodeTyped("ProjectCode", "ProjectCode", "ProjectCodeEx");
}

void OthersPlugin::onJobSnmpFeatureChanged(ModelSelectionChange& change) {
    if (auto it = snmpControls.find("ePTKWJobSNMPCommunication"); it != snmpControls.end())
        if (SmartPtr<XUL::Toggle> box = it->second)
            box->setChecked(settingIs(change.newValue, "SNMPCommunication"));
}

void OthersPlugin::onJobSnmpEnableChanged(ModelEnableChange& change) {
    if (settingText(change.option) != "SNMPCommunication")
        return;
    auto box = snmpControls.find("ePTKWJobSNMPCommunication");
    if (change.enabled) {
        if (box != snmpControls.end())
            box->second->enable();
        return;
    }
    for (const char* id : {"ePTKWJobSNMPCommunication", "but_othSnmpSet"})
        if (auto it = snmpControls.find(id); it != snmpControls.end())
            it->second->disable();
}

void OthersPlugin::onOptionFeatureChanged(ModelSelectionChange& change) {
    const std::string& feature = change.feature;
    const std::string id = feature == "TonerSave"           ? "ePTKWJobTonerSave"
                           : feature == "NoPrintBlankPages" ? "ePTKWJobNoPrintBlankPages"
                                                            : feature;
    const bool on = static_cast<bool>(change.newValue);
    if (feature == "chk_deptmask") {
        if (auto code = textBoxes.find("DepartmentCode"); code != textBoxes.end())
            code->second->setPassword(on);
    } else if (feature == "IDPrintEnable") {
        if (auto button = buttons.find("but_IDPrint"); button != buttons.end())
            button->second->setEnabled(settingIs(change.newValue, "True"));
    }
    if (auto box = checkBoxes.find(id); box != checkBoxes.end())
        box->second->setChecked(on);
}
