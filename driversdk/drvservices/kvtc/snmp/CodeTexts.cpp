#include "kvtc/snmp/CodeTexts.h"

#include "kvtc/snmp/MFPStatus.h"
#include "snmp/SnmpDefs.h"

namespace Qvist {

const char* codeText(int code, std::initializer_list<CodeText> table, const char* otherwise) {
    for (const CodeText& entry : table)
        if (entry.code == code)
            return entry.text;
    return otherwise;
}

bool readCodeText(MFPStatus& status, const std::string& object, std::string& value, const char* preset,
                  std::initializer_list<CodeText> table, const char* otherwise) {
    if (preset)
        value = preset;
    int code = 0;
    if (status.getInteger(object, code) != SNMP_CLASS_SUCCESS)
        return false;
    value = codeText(code, table, otherwise);
    return true;
}

int readCode(MFPStatus& status, const std::string& object) {
    int code = 0;
    status.getInteger(object, code);
    return code;
}

} // namespace Qvist
