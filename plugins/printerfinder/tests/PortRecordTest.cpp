// The port record of an added network printer: the address in the port name, the host address
// and the IPv4 address field, an IPv6 address cut to the last field's width there.
#include "kvtc/snmp/PortData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring textAt(const std::vector<uint8_t>& record, size_t offset, size_t units) {
    std::wstring text;
    for (size_t i = 0; i < units && (record[offset + 2 * i] || record[offset + 2 * i + 1]); ++i)
        text += static_cast<wchar_t>(record[offset + 2 * i] | record[offset + 2 * i + 1] << 8);
    return text;
}

TEST(PortRecord, CarriesTheAddressInEachFieldWithinItsWidth) {
    const struct {
        std::wstring address;
        bool ipv6;
        std::wstring ipField;
    } cases[] = {
        {L"192.168.0.10", false, L"192.168.0.10"},
        // Every field ends in its terminator: the IPv4 field of 16 units holds 15 of them.
        {L"fd00:1234:5678:9abc:def0:1234:5678:9abc", true, L"fd00:1234:5678:"},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> record =
            Qvist::portData1(L"IP_" + c.address, c.address, c.ipv6, L"public", Qvist::IPv6AddressField::kCut);
        ASSERT_EQ(record.size(), 964u);
        EXPECT_EQ(textAt(record, 0, 64), L"IP_" + c.address);
        EXPECT_EQ(textAt(record, 144, 49), c.address);
        EXPECT_EQ(textAt(record, 378, 16), c.ipField);
        EXPECT_EQ(record[378 + 30], 0);
        EXPECT_EQ(record[378 + 31], 0);
        // The local discovery's rule leaves the IPv4 field of an IPv6 address empty.
        const std::vector<uint8_t> discovery = Qvist::portData1(L"IP_" + c.address, c.address, c.ipv6,
                                                                L"public", Qvist::IPv6AddressField::kEmpty);
        EXPECT_EQ(textAt(discovery, 378, 16), c.ipv6 ? L"" : c.address);
    }
}

} // namespace
