#include "kvtc/snmp/PortData.h"

#include "core/LittleEndian.h"

#include <algorithm>

namespace Qvist {

namespace {

using LittleEndian::storeU16;
using LittleEndian::storeU32;

// Field offsets and widths in UTF-16 units.
struct TextField {
    size_t offset;
    size_t width;
};
constexpr TextField kPortName{0, 64};
constexpr TextField kHostAddress{144, 49};
constexpr TextField kCommunity{242, 33};
constexpr TextField kIpAddress{378, 16};
constexpr size_t kVersion = 128, kProtocol = 132, kSize = 136, kPortNumber = 952, kSnmpEnabled = 956,
                 kSnmpDevIndex = 960;

void putText(std::vector<uint8_t>& record, const TextField& field, const std::wstring& text) {
    const size_t units = std::min(text.size(), field.width - 1);
    for (size_t i = 0; i < units; ++i)
        storeU16(record.data() + field.offset + 2 * i, static_cast<uint16_t>(text[i]));
}

} // namespace

std::vector<uint8_t> portData1(const std::wstring& portName, const std::wstring& address, bool ipv6,
                               const std::wstring& community, IPv6AddressField ipv6Field) {
    std::vector<uint8_t> record(kPortDataSize, 0);
    putText(record, kPortName, portName);
    storeU32(record.data() + kVersion, 1);
    storeU32(record.data() + kProtocol, 1); // raw TCP
    storeU32(record.data() + kSize, static_cast<uint32_t>(kPortDataSize));
    putText(record, kHostAddress, address);
    putText(record, kCommunity, community);
    if (!ipv6 || ipv6Field == IPv6AddressField::kCut)
        putText(record, kIpAddress, address);
    storeU32(record.data() + kPortNumber, 9100);
    storeU32(record.data() + kSnmpEnabled, 1);
    storeU32(record.data() + kSnmpDevIndex, 1);
    return record;
}

} // namespace Qvist
