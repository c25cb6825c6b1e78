// The checks of typed printer addresses: IPv4, IPv6, IPX, and the two ranges.
#include "AddressChecks.h"

#include "core/TextConv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Qvist;

// The rows fix what a field is: 010 and 001 pass because leading zeros count among the three
// digits, 256 fails on its value and 1234 on its length. An empty field, a sign, a blank, a
// hexadecimal prefix or the empty text makes the whole address invalid.
TEST(AddressChecks, IPv4TextIsFourDecimalFieldsOfAtMostThreeDigits) {
    struct Case {
        const wchar_t* text;
        bool valid;
    } const cases[] = {
        {L"0.0.0.0", true},    {L"255.255.255.255", true}, {L"010.001.1.1", true}, {L"192.168.1.20", true},
        {L"1.2.3.4.", true}, // one trailing dot ends the walk
        {L"1.2.3.4..", false}, {L"1.2.3", false},          {L"1.2.3.4.5", false},  {L"1..2.3", false},
        {L".1.2.3", false},    {L"1.2.3.256", false},      {L"1234.1.1.1", false}, {L"", false},
        {L"1.2.3.a", false},   {L"1.2.3.-1", false},       {L" 1.2.3.4", false},   {L"0x1.2.3.4", false},
    };
    // EXPECT lets the remaining rows run after a failure, and the streamed text names the row that
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(isValidIPv4Address(c.text), c.valid) << narrow(c.text);
}

// Without "::" the text needs eight fields, so seven groups fail. With it the missing groups are
// filled in, and a second "::" fails because the split would be ambiguous. An embedded IPv4 tail
// is refused too.
TEST(AddressChecks, IPv6TextIsColonGroupsWithOneCompressionAtMost) {
    // The first 39 characters are eight full groups, 8 * 4 digits and 7 colons. The last row cuts
    // the text there to get the longest plain spelling, which has to pass.
    const std::wstring fortySeven = L"0000:0000:0000:0000:0000:0000:0000:0000:000000";
    struct Case {
        std::wstring text;
        bool valid;
    } const cases[] = {
        {L"::", true},
        {L"::1", true},
        {L"1::", true},
        {L"fe80::1", true},
        {L"FE80::ABCD", true},
        {L"1:2:3:4:5:6:7:8", true},
        {L"1::2::3", false},
        {L"12345::1", false},
        {L"1:2:3:4:5:6:7", false},
        {L"::ffff:1.2.3.4", false},
        {L"1:2:3:4:5:6:7:8:9", false},
        // A single leading colon before seven groups and a trailing one after eight are eight fields.
        {L":1:2:3:4:5:6:7", true},
        {L"1:2:3:4:5:6:7:8:", true},
        // The dash form and mixed text.
        {L"fe80--1", false},
        {L"fe80--1.ipv6-literal.net", false},
        {L"fe80::1-2", false},
        {L"fe80", false},
        {L"", false},
        {L"fe80::g", false},
        // Length is checked first: 48 characters are refused although they would be groups.
        {L"0000:0000:0000:0000:0000:0000:0000:0000" + std::wstring(9, L':'), false},
        {fortySeven.substr(0, 39), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidIPv6Address(c.text), c.valid) << narrow(c.text);
}

// Both letter cases pass. Each refused row spoils one half and keeps the other valid: one digit
// short, one digit over, or a "g" at the right length. A refusal therefore belongs to that half.
TEST(AddressChecks, IpxIsEightAndTwelveHexadecimalDigits) {
    struct Case {
        const wchar_t* network;
        const wchar_t* node;
        bool valid;
    } const cases[] = {
        {L"0000000a", L"0080c7000010", true},  {L"ABCDEF01", L"ABCDEF012345", true},
        {L"0000000", L"0080c7000010", false},  {L"0000000aa", L"0080c7000010", false},
        {L"0000000a", L"0080c700001", false},  {L"0000000a", L"0080c70000100", false},
        {L"0000000g", L"0080c7000010", false}, {L"0000000a", L"0080c700001g", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidIPXAddress(c.network, c.node), c.valid)
            << narrow(c.network) << " " << narrow(c.node);
}

TEST(AddressChecks, ARangeNeedsTwoUsableEndsWithFromStrictlyBelowTo) {
    struct Case {
        const wchar_t* from;
        const wchar_t* to;
        // Chooses which of the two range checks the row is put to.
        bool ipv6;
        bool valid;
    } const cases[] = {
        {L"10.0.0.1", L"10.0.0.1", false, false},
        {L"10.0.0.2", L"10.0.0.1", false, false},
        {L"0.0.0.0", L"10.0.0.1", false, false},
        {L"10.0.0.1", L"255.255.255.255", false, false},
        {L"9.255.255.255", L"10.0.0.0", false, true},
        // Leading zeros are decimal: 010.0.0.1 is 10.0.0.1, and 08 is 8.
        {L"010.0.0.1", L"010.0.0.2", false, true},
        {L"08.0.0.1", L"9.0.0.1", false, true},
        {L"010.0.0.1", L"9.0.0.1", false, false},
        {L"1.2.3.4.", L"1.2.3.5", false, true},
        {L"fe80::2", L"fe80::1", true, false},
        {L"::1", L"::2", true, true},
        {L"::1", L"::1", true, false},
        {L"FE80::1", L"fe80::2", true, true},
        {L"::1", L"not", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ipv6 ? isValidIPv6Range(c.from, c.to) : isValidIPv4Range(c.from, c.to), c.valid)
            << narrow(c.from) << " " << narrow(c.to);
}

} // namespace
