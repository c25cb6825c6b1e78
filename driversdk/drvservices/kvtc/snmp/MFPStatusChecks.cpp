// The checks of department codes, project codes and box passwords with the device, and the
// device settings that decide whether such codes are asked for.
#include "kvtc/snmp/MFPStatus.h"

#include "kvtc/snmp/CodeTexts.h"
#include "kvtc/snmp/ComplementHexEncode.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "services/logger/Trace.h"
#include "snmp/Pdu.h"
#include "snmp/SnmpDefs.h"

#include <charconv>

namespace Qvist {
namespace {

const char kDeptCodeCVX[] = "OID_KVTCDepartmentCheckingNoCVX";
const char kDeptCodeObject[] = "OID_KVTCDepartmenCheckingCommandsDeptNo";
const char kProjectCodeObject[] = "OID_kvtcProjectCheckingCommandsProjectCode";
const char kBoxResult[] = "OID_KVTCBoxAuthenticationResult";
const char kBoxResultCVX[] = "OID_KVTCBoxAuthenticationResultCVX";
const char kBoxIndex[] = "OID_KVTCBoxAuthenticationIndex";
const char kStowageFunction[] = "OID_kvtcScanAvaliableFunctionstowage";
const char kPasswordEncryption[] = "OID_kvtcGeneralDpPrivatePrintPasswordEncryption";
const char kProjectAuthentication[] = "OID_kvtcUserAuthenticationProjectAuthentication";
const char kBlackFree[] = "OID_kvtcGeneralDpBlackFreeEnable";
const char kCopierDeptCode[] = "OID_KVTCDepartmentSettingCommandsCopierDeptCodeEnableDisable";
const char kDeptCodeEnforced[] = "OID_KVTCDepartmentSettingCommandsDeptCodeEnforced";
const char kPrintManagement[] = "OID_kvtcDepartmentSettingCommandsPrintManagement";
const char kWritableValue[] = "OID_VornTechSettingsWritableValue";
// The sub-identifier that asks for the boxes an empty password opens.
constexpr unsigned long kEmptyPassword = 100001;

// A decimal text as a whole, or nothing.
bool decimalNumber(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && text.front() != '-' && error == std::errc() && stop == end;
}

// The warning of a check that could not ask the device; it names the check, never the code.
void acceptedUnchecked(const char* check) {
    SmartPtr<Services::Logger> log = Services::Logger::getInstance();
    if (log->getLogLevel() & Services::Logger::kWarning)
        log->printf(Services::Logger::kWarning, "%s: the device cannot be asked; accepted unchecked\n",
                    check);
}

} // namespace

int MFPStatus::setStringAsEncrypted(const std::string& name, const std::string& value) {
    return setString(name, complementHexEncode(value));
}

int MFPStatus::stringToInt(const std::string& text) {
    int value = 0;
    return decimalNumber(text, value) ? value : -1;
}

bool MFPStatus::checkDepartmentCode(const std::string& code) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (!isResponsive(false)) {
        acceptedUnchecked("checkDepartmentCode");
        return true;
    }
    if (isCVXModel())
        return setString(kDeptCodeCVX, code) == SNMP_CLASS_SUCCESS;
    // The code is a sub-identifier of the object: any other text would address another code.
    const int number = stringToInt(code);
    if (number < 0)
        return false;
    Vb vb;
    int value = -1;
    if (snmpGet(lookupOid(kDeptCodeObject) + "." + std::to_string(number), vb) == SNMP_CLASS_SUCCESS &&
        vb.valid() && vb.get_value(value) != SNMP_CLASS_SUCCESS)
        value = -1;
    return value != -1;
}

bool MFPStatus::checkProjectCode(const std::string& code) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (!isResponsive(false)) {
        acceptedUnchecked("checkProjectCode");
        return true;
    }
    if (!isFunctionAuthModel())
        return false;
    return setString(kProjectCodeObject, code) == SNMP_CLASS_SUCCESS;
}

bool MFPStatus::checkStowagePassword(unsigned long boxNumber, const std::string& password) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (boxNumber == 0)
        return true;
    if (!isResponsive(false)) {
        acceptedUnchecked("checkStowagePassword");
        return true;
    }
    if (!isCVXModel()) {
        // The password is a sub-identifier of the object: any other text would ask for
        // another password's boxes.
        unsigned long subIdentifier = kEmptyPassword;
        if (!password.empty()) {
            const int number = stringToInt(password);
            if (number < 0)
                return false;
            subIdentifier = static_cast<unsigned long>(number) + 1;
        }
        Vb vb;
        if (snmpGet(lookupOid(kBoxResult) + "." + std::to_string(subIdentifier), vb) == SNMP_CLASS_SUCCESS &&
            vb.valid()) {
            const std::vector<unsigned char> boxes = vbToBytes(vb);
            if (boxNumber / 8 < boxes.size())
                return boxes[boxNumber / 8] & (0x80 >> (boxNumber % 8));
        }
    }
    Vb vb{Oid(lookupOid(kBoxResultCVX) + "." + std::to_string(boxNumber))};
    vb.set_value(OctetStr(complementHexEncode(password)));
    return snmpSet(vb) == SNMP_CLASS_SUCCESS;
}

bool MFPStatus::isStowageEnabled() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (m_stowageEnabled != -1)
        return m_stowageEnabled != 0;
    m_stowageEnabled = 0;
    if (!isCVXModel() && !isDunmereFerrowModel()) {
        std::vector<unsigned char> index;
        if (getBytes(kBoxIndex, index) == SNMP_CLASS_SUCCESS && !index.empty() && (index[0] & 0x80))
            m_stowageEnabled = 1;
    } else {
        int value = 0;
        if (getInteger(kStowageFunction, value) == SNMP_CLASS_SUCCESS && value == 1)
            m_stowageEnabled = 1;
    }
    return m_stowageEnabled != 0;
}

bool MFPStatus::getPasswordEncryptOption() {
    return readCode(*this, kPasswordEncryption) == 4;
}

bool MFPStatus::encryptDeptCodeOption(PropertyManager& settings) {
    const PropertyManager& read = settings;
    int mode = 2;
    // A text that is no number lets the device decide, as an absent setting does.
    if (!read.exists("PasswordEncrypt") || !decimalNumber(settingText(read["PasswordEncrypt"]), mode))
        mode = 2;
    if (mode == 0 || mode == 1)
        return mode == 1;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (!isResponsive(false))
        return false;
    int value = 0;
    return getInteger(kPasswordEncryption, value) == SNMP_CLASS_SUCCESS && value == 4 && mode == 2;
}

int MFPStatus::getDepartmentCodeEnforcement() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    Services::PerformanceScope trace(Services::Logger::getInstance(),
                                     "Qvist::MFPStatus::getDepartmentCodeEnforcement");
    const int copier = readCode(*this, kCopierDeptCode);
    trace.note(std::string(kCopierDeptCode) + "\n");
    const int enforced = readCode(*this, kDeptCodeEnforced);
    trace.note(std::string(kDeptCodeEnforced) + "\n");
    if (copier == 4)
        return 0;
    if (copier != 3)
        return -1;
    switch (enforced) {
    case 3:
        if (isCVXModel()) {
            const int management = readCode(*this, kPrintManagement);
            trace.note(std::string(kPrintManagement) + "\n");
            return management == 3 ? 1 : -1;
        } else {
            std::wstring writable;
            getString(kWritableValue, writable);
            trace.note(std::string(kWritableValue) + "\n");
            return writable == L"1" ? 1 : -1;
        }
    case 4:
        return 2;
    case 5:
        return 3;
    default:
        return -1;
    }
}

bool MFPStatus::isProjectManagementEnabled() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    Services::PerformanceScope trace(Services::Logger::getInstance(),
                                     "Qvist::MFPStatus::isProjectManagementEnabled");
    return readCode(*this, kProjectAuthentication) == 3;
}

int MFPStatus::getBlackFreeFeatures() {
    return readCode(*this, kBlackFree);
}

} // namespace Qvist
