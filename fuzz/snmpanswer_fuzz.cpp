// Any bytes as an agent's answer: parsed as the session's receive path parses a datagram, then
// every binding through the value conversions of the named reads. Each ends as a value or a
// refused message, never as a crash.
#include "kvtc/snmp/MFPStatus.h"
#include "snmp/NetSnmp.h"
#include "snmp/Pdu.h"
#include "testing/PlatformRoot.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QvTesting::PlatformRoot root; // net-snmp's persistent folder lives under it
    Pdu answer;
    if (SnmpLayer::decodeAnswer(data, size, answer) != SNMP_CLASS_SUCCESS)
        return 0;
    for (const Vb& vb : answer.vbs()) {
        int value = 0;
        vb.get_value(value);
        Qvist::MFPStatus::vbToBytes(vb);
        Qvist::MFPStatus::vbToString(vb);
        Qvist::MFPStatus::vbToWString(vb);
        vb.get_oid().get_printable();
    }
    return 0;
}
