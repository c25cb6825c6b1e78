// The address texts the port lookups recognise, the text of a SID and the old-NT test.
#include "core/TextConv.h"
#include "kvtc/snmp/AddressText.h"
#include "kvtc/snmp/WindowsInfo.h"
#include "qvplatform/Identity.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Qvist::narrow;

struct TextCase {
    const wchar_t* text;
    bool expected;
};

void expectAll(bool (*test)(const std::wstring&), const std::vector<TextCase>& cases, const char* what) {
    for (const TextCase& c : cases)
        EXPECT_EQ(test(c.text), c.expected) << what << " " << narrow(c.text);
}

TEST(AddressText, DottedIPv4Texts) {
    // One to four parts between dots are enough, each from 0 to 255. "..." has no part left once
    // the empty ones are skipped, so it fails like the empty text.
    expectAll(Qvist::IsIpAddress,
              {{L"10.1.2.3", true},
               {L"10.1.2", true},
               {L"10", true},
               {L"0.0.0.0", true},
               {L"10..2.3", true}, // empty parts are skipped
               {L"10.1.2.256", false},
               {L"1.2.3.4.5", false},
               {L"a.b.c.d", false},
               {L"1000.1.1.1", false},
               {L"10.1.2.-3", false},
               {L"", false},
               {L"...", false}},
              "IsIpAddress");
}

TEST(AddressText, IPv6TextsAndLiteralNames) {
    // Dashes stand for colons only in front of the .ipv6-literal.net suffix, whose case does not
    // matter, so "fe80--1" alone is refused. Brackets and a zone such as %4 are refused too.
    expectAll(Qvist::IsIPV6Address,
              {{L"fe80::1", true},
               {L"::1", true},
               {L"fe80--1.ipv6-literal.net", true},
               {L"FE80--1.IPV6-LITERAL.NET", true},
               {L"2001-db8--7.ipv6-literal.net", true},
               {L"[fe80::1]", false},
               {L"fe80::1%4", false},
               {L"fe80--1", false},
               {L"10.1.2.3", false},
               {L"", false}},
              "IsIPV6Address");
}

TEST(AddressText, StandardTcpIpPortNames) {
    expectAll(Qvist::IsDottedPortName,
              {{L"10.0.0.1", true},
               {L"10.0.0.1_2", true},
               {L"1.2.3.", true},
               {L"10.0.0", false},
               {L"1234.0.0.1", false},
               {L"IP_10.0.0.1", false},
               {L".1.2.3", false},
               {L"1..2.3", false},
               {L"1.2.3", false},
               {L"192.168.100.2001", false},
               {L"192.168.100.20_x", false}}, // sixteen characters
              "IsDottedPortName");
}

TEST(AddressText, HostNameLikeTexts) {
    // The c_str() pointers come from temporaries that live until this whole call ends; a named
    // list would outlast them and hold dangling pointers.
    expectAll(Qvist::IsHostNameText,
              {{std::wstring(63, L'a').c_str(), true},
               {std::wstring(64, L'a').c_str(), false},
               {L"printer-7.example_net", true},
               {L"printer 7", false},
               {L"host:9100", false},
               {L"", false}},
              "IsHostNameText");
}

TEST(AddressText, LoopbackBounds) {
    expectAll(Qvist::IsLoopbackAddress,
              {{L"127.0.0.1", true},
               {L"127.255.255.254", true},
               {L"127.1.2.3", true},
               {L"127.255.255.255", false},
               {L"128.0.0.1", false},
               {L"126.255.255.255", false},
               {L"::1", true},
               {L"fe80::1", false},
               {L"0--1.ipv6-literal.net", true}, // not parseable as it stands
               {L"localhost", false}},
              "IsLoopbackAddress");
    std::wstring literal = L"fe80--1";
    Qvist::ConvertDashesToColons(literal);
    EXPECT_EQ(literal, L"fe80::1");
}

TEST(AddressText, ABufferGetsAtMost259UnitsAndATerminator) {
    // Four marked units follow the buffer proper, so a write just past its end would replace a
    // '#'. The 300 units are cut to 259, which makes 260 with the terminator.
    std::wstring buffer(Qvist::kAddressBufferLength + 4, L'#');
    Qvist::copyToAddressBuffer(std::wstring(300, L'a'), buffer.data());
    EXPECT_EQ(std::wstring(buffer.c_str()), std::wstring(259, L'a'));
    EXPECT_EQ(buffer[Qvist::kAddressBufferLength], L'#');
}

// A SID as the platform lays it out: revision, count, authority, sub-authorities.
std::vector<uint8_t> sid(const std::vector<uint8_t>& authority, const std::vector<uint32_t>& subs) {
    std::vector<uint8_t> bytes{1, static_cast<uint8_t>(subs.size())};
    bytes.insert(bytes.end(), authority.begin(), authority.end());
    // Sub-authorities go out low byte first, 512 as 00 02 00 00, whereas the authority's six bytes
    // are copied as given, high byte first.
    for (uint32_t s : subs)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(s >> (8 * i)));
    return bytes;
}

TEST(TextualSid, AuthorityInDecimalOrHexAndTheNeededLength) {
    // An authority whose two high bytes are 0 is written in decimal: 00 00 01 02 03 04 is
    // 0x01020304, or 16909060. Otherwise it is lower-case hex with all twelve digits, so leading
    // zeros stay.
    const struct {
        std::vector<uint8_t> authority;
        std::vector<uint32_t> subs;
        const wchar_t* text;
    } cases[] = {
        {{0, 0, 0, 0, 0, 5},
         {21, 1004336348, 1177238915, 682003330, 512},
         L"S-1-5-21-1004336348-1177238915-682003330-512"},
        {{0, 0, 0, 0, 0, 16}, {8192}, L"S-1-16-8192"},
        {{0, 0, 1, 2, 3, 4}, {}, L"S-1-16909060"},
        {{0, 1, 0, 0, 0, 0}, {7}, L"S-1-0x000100000000-7"},
        {{0xAB, 0, 0, 0, 0, 1}, {4294967295u}, L"S-1-0xab0000000001-4294967295"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = sid(c.authority, c.subs);
        wchar_t text[256] = {};
        DWORD length = 256;
        ASSERT_EQ(Qvist::GetTextualSid(bytes.data(), text, &length), 1) << narrow(c.text);
        EXPECT_EQ(std::wstring(text), c.text);
    }
    std::vector<uint8_t> bytes = sid({0, 0, 0, 0, 0, 5}, {21, 1, 2});
    wchar_t text[256];
    // Three sub-authorities need (28 + 36) * 2 = 128; 127 is one too few, and the call has to
    // write 128 back.
    DWORD length = (28 + 12 * 3) * 2 - 1;
    SetLastError(0);
    EXPECT_EQ(Qvist::GetTextualSid(bytes.data(), text, &length), 0);
    EXPECT_EQ(length, static_cast<DWORD>((28 + 12 * 3) * 2)) << "the length needed";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // The refused call left 128 in length, which is enough, so this failure comes from the
    // revision byte.
    bytes[0] = 2;
    EXPECT_EQ(Qvist::GetTextualSid(bytes.data(), text, &length), 0) << "another revision is no valid SID";
}

TEST(WindowsVersion, OnlyNT4AndOlderCount) {
    const struct {
        uint32_t major;
        int expected;
    } cases[] = {{3, 1}, {4, 1}, {5, 0}, {10, 0}};
    for (const auto& c : cases) {
        QvPlatform::Version::setWindowsVersion(c.major, 0);
        EXPECT_EQ(Qvist::IsWindowsNT(), c.expected) << c.major;
    }
    // The version set in the loop is shared state: without this the last one, 10, would stay set
    // for later tests.
    QvPlatform::Version::reset();
}

} // namespace
