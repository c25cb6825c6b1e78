// The option handlers that read several objects: user authentication with its LDAP servers, and
// the user paper types.
#include "DeviceOptionRetrieval.h"
#include "SNMPException.h"

#include "core/TextConv.h"
#include "kvtc/snmp/DeviceLists.h"
#include "kvtc/snmp/DeviceQueries.h"
#include "kvtc/snmp/MFPStatus.h"

namespace Qvist {

namespace {

constexpr int kUserPaperTypes = 10;

// The family the authentication answers are read for.
std::string authenticationSelection(const RetrievalInputs& inputs) {
    std::string selection = inputs.model("ModelSelection");
    if (inputs.model("Cv3Model") == "True")
        selection = "Universal";
    if (inputs.model("CvNModel") == "True")
        selection = "CvNModel";
    return selection;
}

std::string jobPasswordAuthentication(SmartPtr<MFPStatus> status) {
    std::string answer;
    return getPrintJobPasswordAuthentication(status, answer) ? answer : "False";
}

// Whether print management asks for authentication; the type becomes "Off" when it does not.
void addPrintManagement(SmartPtr<MFPStatus> status, State::Transition& result) {
    std::string management = "True";
    if (getPrintManagementAuthentication(status, management, QueryTrace::kQuiet) && management == "False") {
        result.addValueTransition("UserAuthenticationType", PropertyValue("Off"));
        result.addValueTransition("UseUserAuthentication", PropertyValue("False"));
        return;
    }
    result.addValueTransition("UseUserAuthentication", PropertyValue(jobPasswordAuthentication(status)));
}

// The device's LDAP servers, and the one enforced when the device has one and the settings did
// not name exactly one.
void addLdapServers(SmartPtr<MFPStatus> status, const RetrievalInputs& inputs, State::Transition& result) {
    const std::wstring stored = widen(inputs.model("LDAPServerNames"));
    const bool several = stored.empty() || tokenize(stored, L"#").size() > 1;
    const std::vector<std::wstring> names = getMFPAuthLDAPServerNames(status);
    if (names.empty())
        return;
    result.addValueTransition("LDAPServerNames", PropertyValue(ldapServerList(names)));
    if (names.size() == 1 && several)
        result.addValueTransition("EnforceLDAPServer", PropertyValue("True"));
}

} // namespace

SmartPtr<State::Transition> retrieveUserAuthentication(SmartPtr<MFPStatus> status,
                                                       const RetrievalInputs& inputs) {
    SmartPtr<State::Transition> result(new State::Transition());
    const std::string selection = authenticationSelection(inputs);
    std::string enabled;
    if (!getMFPUserAuthentication(status, enabled))
        throw SNMPException("Cannot retrieve Authentication Enabled");
    std::string privatePrint, holdPrint;
    if (!getMFPPrintRestriction(status, privatePrint, holdPrint))
        throw SNMPException("Cannot retrieve Private Print Mode");
    result->addValueTransition("HoldPrintRestriction", PropertyValue(holdPrint));
    result->addValueTransition("PrivatePrintRestriction", PropertyValue(privatePrint));
    std::string type;
    if (!getMFPUserAuthenticationType(status, type, selection, enabled))
        throw SNMPException("Cannot retrieve User Authentication Type");
    result->addValueTransition("UserAuthenticationType", PropertyValue(type));

    if (type == "Off" || selection == "Universal") {
        result->addValueTransition("UseUserAuthentication", PropertyValue(enabled));
    } else if (selection == "CvNModel") {
        std::string function = "function";
        const bool answered = getPrintManagementAuthentication(status, function, QueryTrace::kQuiet);
        if (answered && function == "False")
            result->addValueTransition("UseUserAuthentication",
                                       PropertyValue(jobPasswordAuthentication(status)));
        else if (function == "True")
            addPrintManagement(status, *result);
    } else {
        addPrintManagement(status, *result);
    }
    // The type print management left (it may have switched authentication off).
    const PropertyValue& finalType = result->getValueTransitions().at("UserAuthenticationType");
    if (std::string(finalType) == "LDAP")
        addLdapServers(status, inputs, *result);
    return result;
}

SmartPtr<State::Transition> retrieveUserPaperTypes(SmartPtr<MFPStatus> status,
                                                   const RetrievalInputs& inputs) {
    SmartPtr<State::Transition> result(new State::Transition());
    if (inputs.model("CvNModel") != "True")
        return result;
    for (int i = 1; i <= kUserPaperTypes; ++i) {
        const std::string type = "UserType" + std::to_string(i);
        std::string name;
        if (!getMFPUserPaperTypeName(status, type, name) && i == 1)
            return result;
        if (name == "no such name")
            name.clear();
        result->addValueTransition(type, PropertyValue(name));
        std::string base;
        getMFPUserPaperBaseType(status, type, base);
        result->addValueTransition(type + "_BasePaperType", PropertyValue(base.empty() ? "Plain" : base));
    }
    return result;
}

} // namespace Qvist
