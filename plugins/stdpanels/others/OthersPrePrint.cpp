// The print-time prompts of the Others tab: which of the department code, LDAP server and project
// code the job needs, and the prompts that ask for them, the codes checked with the device until
// it accepts them or the user cancels the job. Codes never reach the log.
#include "others/OthersPlugin.h"

#include "core/Scramble.h"
#include "core/TextConv.h"
#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/PortAddress.h"
#include "model/ConfigurationQueries.h"
#include "others/DlgInvalidCode.h"
#include "others/DlgLdapServersList.h"
#include "others/LdapServerNames.h"
#include "properties/SettingText.h"

using namespace Qvist;

namespace {

const char* const kNoCode = "-1";

bool isCode(const std::string& code) {
    return !code.empty() && code != kNoCode;
}

} // namespace

// The code the job carries: the clear code when one is set, else its encoded form decoded.
std::string OthersPlugin::storedCode(const char* code, const char* encoded) {
    const std::string clear = valueOf(code);
    if (isCode(clear))
        return clear;
    const std::string scrambled = valueOf(encoded);
    return valueOf("ExtendCharsforPassword") == "True" ? narrow(decryptUTF16(scrambled)) : Decrypt(scrambled);
}

void OthersPlugin::setPopup(const char* flag, bool on) {
    getHost().getConfig()[flag] = on ? "true" : "false";
}

bool OthersPlugin::rootlessActivation() {
    PropertyManager& config = getHost().getConfig();
    for (const char* flag : {"PopupDeptCode", "PopupLDAPServersList", "PopupProjCode"})
        setPopup(flag, false);
    bool asked = false;

    const std::string explicitXml = valueOf("ExplicitXMLJobSNMPCommunication");
    const std::string mode = valueOf("XMLCustomisation") == "true" && !explicitXml.empty()
                                 ? explicitXml
                                 : valueOf("JobSNMPCommunication");
    SmartPtr<MFPStatus> status = uiHost().getMFPStatus();
    // Without a status object the device cannot be asked: no code is checked.
    if (status && mode == "SNMPCommunication" && IsNetworkPortDriver(config)) {
        DevicePorts& device = devicePorts();
        status->setSNMP(true);
        if (valueOf("UpdateAutomatically") == "True")
            device.userAuthentication(status, model().toPropManager());
        if (valueOf("UserAuthenticationType") == "Off") {
            if (device.departmentCodeEnforcement(*status) == 1 &&
                !device.checkDepartmentCode(*status, storedCode("DepartmentCode", "DepartmentCodeEx"))) {
                setPopup("PopupDeptCode", true);
                asked = true;
            }
        } else if (valueOf("Product") != "PEL") {
            const std::string code = storedCode("ProjectCode", "ProjectCodeEx");
            if (device.projectManagementEnabled(*status) && !device.checkProjectCode(*status, code)) {
                setPopup("PopupProjCode", true);
                asked = true;
            }
        }
    }

    const std::string names = valueOf("LDAPServerNames");
    const std::string server = valueOf("LDAP");
    if (names.empty() && !server.empty())
        apply("LDAP", "");
    const std::string selection = settingText(uiHost().getInitialDevSettings()["ModelSelection"]);
    bool ldap = valueOf("UserAuthenticationType") == "LDAP" && !names.empty() && selection != "Universal" &&
                valueOf("Cv3Model") != "True" && !isKnownLdapServer(server, names);
    const std::vector<std::string> servers = ldapServerNames(names);
    // The one server a device offers is the job's server.
    if (ldap && valueOf("EnforceLDAPServer") == "True" && servers.size() == 1) {
        apply("LDAP", servers.front());
        ldap = false;
    }
    if (ldap) {
        setPopup("PopupLDAPServersList", true);
        asked = true;
    }
    return asked;
}

bool OthersPlugin::isDepartmentCodeNeeded() {
    if (!configFlag(getHost().getConfig(), "PopupDeptCode"))
        return false;
    if (valueOf("Color") != "Black-White")
        return true;
    SmartPtr<MFPStatus> status = uiHost().getMFPStatus();
    if (!status)
        return true;
    status->setSNMP(true);
    // A device printing black and white without codes waives the department code.
    if (devicePorts().blackFreeFeatures(*status) == 3) {
        setPopup("PopupDeptCode", false);
        return false;
    }
    return true;
}

bool OthersPlugin::jobCancelled() {
    return valueOf("CancelJob") == "True";
}

template <class Dialog>
void OthersPlugin::askForCode(const char* code, const char* encoded,
                              bool (DevicePorts::*check)(MFPStatus&, const std::string&)) {
    SmartPtr<MFPStatus> status = uiHost().getMFPStatus();
    DevicePorts& device = devicePorts();
    bool accepted = false;
    do {
        {
            SmartPtr<Dialog> dialog(new Dialog(uiHost(), gui));
            dialog->show();
        }
        if (jobCancelled())
            return;
        accepted = !status || (device.*check)(*status, valueOf(code));
    } while (!accepted);
    const bool encryption = status && device.passwordEncryptOption(*status);
    // Written as the device says, without a transition.
    model().toPropManager()["EncryptionEnabled"] = encryption ? "True" : "False";
    if (encryption) {
        const std::string entered = valueOf(code);
        apply(encoded, isCode(entered) ? Encrypt(entered) : std::string());
    }
}

void OthersPlugin::onPrePrintDepartmentCode(SmartPtr<XUL::GUI>) {
    if (jobCancelled() || !isDepartmentCodeNeeded())
        return;
    askForCode<DlgInvalidDeptCode>("DepartmentCode", "DepartmentCodeEx", &DevicePorts::checkDepartmentCode);
}

void OthersPlugin::onPrePrintProjectCode(SmartPtr<XUL::GUI>) {
    if (jobCancelled())
        return;
    askForCode<DlgInvalidProjCode>("ProjectCode", "ProjectCodeEx", &DevicePorts::checkProjectCode);
}

void OthersPlugin::onPrePrintLdapServer(SmartPtr<XUL::GUI>) {
    if (jobCancelled() || !configFlag(getHost().getConfig(), "PopupLDAPServersList"))
        return;
    SmartPtr<DlgLdapServersList> dialog(new DlgLdapServersList(uiHost(), gui));
    dialog->show();
}
