// The device queries that read one object each and map it through a code table.
#include "kvtc/snmp/DeviceQueries.h"

#include "core/TextConv.h"
#include "kvtc/snmp/CodeTexts.h"
#include "kvtc/snmp/MFPStatus.h"
#include "services/logger/Logger.h"
#include "services/logger/Trace.h"
#include "snmp/SnmpDefs.h"

namespace Qvist {
namespace {

using Services::Logger;
using Services::PerformanceScope;

const char kSecurityPrinting[] = "OID_kvtcGeneralDpHardcopySecurityPrintingLevel1";

// The trace lines of a query that has them: "Entering:" now, "Exiting:" on every way out. A quiet
// query's scope has no logger and writes nothing.
PerformanceScope traced(const char* query, QueryTrace trace = QueryTrace::kTraced) {
    return PerformanceScope(trace == QueryTrace::kTraced ? Logger::getInstance() : nullptr, query);
}

} // namespace

bool getMFPHolePunchUnit(SmartPtr<MFPStatus> status, std::string& value) {
    return readCodeText(*status, "OID_VornFinisherHolePunchType", value, nullptr,
                        {{1, "None"}, {3, "_2Holes"}, {4, "_23Holes"}, {5, "_4FHoles"}, {6, "_4SHoles"}},
                        "None");
}

bool getMFPExternalLCF(SmartPtr<MFPStatus> status, std::string& value) {
    value = "None";
    int code = 0;
    if (status->getInteger("OID_VornInputLocation", code) == SNMP_CLASS_ERROR)
        return false;
    value = code == 15 ? "ExternalLCF" : "None";
    return true;
}

bool getMFPInserterUnit(SmartPtr<MFPStatus> status, std::string& value) {
    return readCodeText(*status, "OID_KVTCGeneralDpInserterPresent", value, "False", {{3, "True"}}, "False");
}

bool getMFPHSPStatus(SmartPtr<MFPStatus> status, std::string& value) {
    return readCodeText(*status, kSecurityPrinting, value, nullptr, {{0, "False"}}, "True");
}

bool getMFPUserAuthentication(SmartPtr<MFPStatus> status, std::string& value) {
    const PerformanceScope trace = traced("getMFPUserAuthentication");
    return readCodeText(*status, "OID_kvtcUserAuthenticationEnabled", value, "False", {{3, "True"}}, "False");
}

bool getMFPRegionCode(SmartPtr<MFPStatus> status, std::string& value) {
    return readCodeText(*status, "OID_kvtcGeneralDpRegionCode", value, "invalid",
                        {{1, "other"}, {3, "uscanada"}, {4, "europe"}, {5, "japan"}}, "invalid");
}

bool getMFPPwdEncryption(SmartPtr<MFPStatus> status, std::string& value) {
    return readCodeText(*status, "OID_kvtcGeneralDpPrivatePrintPasswordEncryption", value, nullptr,
                        {{4, "True"}}, "False");
}

bool getMFPAutoDuplexing(SmartPtr<MFPStatus> status, std::string& value) {
    const char* object =
        value == "adjustment" ? "OID_kvtcGeneralDpDuplexPrintAdjustment" : "OID_KVTCGeneralDpDuplexerPresent";
    return readCodeText(*status, object, value, "False", {{3, "True"}}, "False");
}

bool getPrintJobPasswordAuthentication(SmartPtr<MFPStatus> status, std::string& value) {
    const PerformanceScope trace = traced("getPrintJobPasswordAuthentication");
    return readCodeText(*status, "OID_kvtcUserAuthenticationPrintJobPasswordAuthentication", value, nullptr,
                        {{3, "True"}}, "False");
}

bool getPrintManagementAuthentication(SmartPtr<MFPStatus> status, std::string& value, QueryTrace trace) {
    const PerformanceScope scope = traced("getPrintManagementAuthentication", trace);
    const char* object = value == "function" ? "OID_kvtcUserAuthenticationAccordingToFunction"
                                             : "OID_kvtcUserAuthenticationPrintManagement";
    return readCodeText(*status, object, value, "True", {{4, "False"}}, "True");
}

bool getMFPDefaultDuplexMode(SmartPtr<MFPStatus> status, std::string& value) {
    return readCodeText(*status, "OID_kvtcGeneralDpDefaultDuplexMode", value, nullptr,
                        {{4, "Duplex"}, {3, "Simplex"}}, "NotSet");
}

bool getMFPUserPaperTypeName(SmartPtr<MFPStatus> status, const std::string& typeName, std::string& value) {
    std::wstring name;
    if (status->getString("OID_kvtcUserPaperTypeName" + typeName, name) != SNMP_CLASS_SUCCESS)
        return false;
    value = narrow(name);
    return true;
}

bool getMFPUserPaperBaseType(SmartPtr<MFPStatus> status, const std::string& typeName, std::string& value) {
    return readCodeText(*status, "OID_kvtcUserPaperTypeBaseType" + typeName, value, nullptr,
                        {{3, "Thick1"},
                         {4, "Thick2"},
                         {5, "Thick3"},
                         {6, "Thick4"},
                         {7, "Transparency"},
                         {11, "Envelope"},
                         {13, "WaterProof1"},
                         {14, "WaterProof2"},
                         {15, "RecycledPaper"},
                         {24, "Thin"},
                         {28, "WaterProof3"},
                         {43, "Thick"}},
                        "Plain");
}

bool getMFPPrintRestriction(SmartPtr<MFPStatus> status, std::string& privatePrintOnly,
                            std::string& holdPrintOnly) {
    privatePrintOnly = "False";
    holdPrintOnly = "False";
    int code = 0;
    if (status->getInteger("OID_kvtcGeneralDpPrivatePrintOnlyMode", code) != SNMP_CLASS_SUCCESS)
        return false;
    privatePrintOnly = code == 4 || code == 6 ? "True" : "False";
    holdPrintOnly = code == 5 || code == 6 ? "True" : "False";
    return true;
}

bool getMFPUserAuthenticationType(SmartPtr<MFPStatus> status, std::string& value, std::string modelSelection,
                                  std::string authenticationEnabled) {
    const PerformanceScope trace = traced("getMFPUserAuthenticationType");
    value.clear();
    int code = 0;
    if (status->getInteger("OID_kvtcUserAuthenticationProcess", code) != SNMP_CLASS_SUCCESS)
        return false;
    // The universal devices report a Windows domain as 4, the others as 6.
    if (modelSelection != "Universal")
        value = codeText(code, {{5, "LDAP"}, {6, "WindowsDomain"}, {7, "MFPLocal"}, {3, "Off"}}, "");
    else if (authenticationEnabled != "True")
        value = "Off";
    else
        value = codeText(code, {{5, "LDAP"}, {4, "WindowsDomain"}, {7, "MFPLocal"}}, "");
    return true;
}

void getMFPStowageStatus(SmartPtr<MFPStatus> status, std::string& value) {
    value = status->isStowageEnabled() ? "True" : "False";
}

int setSecurityPatternFeatures(SmartPtr<MFPStatus> status) {
    return readCode(*status, kSecurityPrinting);
}

std::wstring formatBoxNumber(unsigned long number) {
    if (number >= 1000)
        return std::wstring();
    std::wstring digits = std::to_wstring(number);
    return std::wstring(3 - digits.size(), L'0') + digits;
}

} // namespace Qvist
