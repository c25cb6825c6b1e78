// A variable binding's value as printable text, by its syntax.
#include "snmp/Vb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The length is passed along with the pointer, so NUL bytes inside or at the end of the value
// reach the binding.
Vb bytesOf(uint8_t syntax, const std::string& bytes) {
    Vb vb;
    vb.set_bytes(syntax, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return vb;
}

// The 64-bit argument holds both negative integers and unsigned 32-bit values such as 4000000000,
// which is past the signed 32-bit limit of 2147483647.
Vb integerOf(uint8_t syntax, int64_t value) {
    Vb vb;
    vb.set_integer(syntax, value);
    return vb;
}

TEST(VbPrintableValue, WritesEachSyntaxAsText) {
    Vb object;
    object.set_object(Oid("1.3.6.1.4.1.32473"));
    // Octets print as text when they are readable, with tabs and UTF-8 included and trailing NULs
    // dropped. Otherwise the whole value turns to hexadecimal, so "a", NUL, "b" gives 610062. A
    // missing object prints as empty, just like a null value.
    const struct {
        const char* what;
        Vb vb;
        std::string text;
    } cases[] = {
        {"integer", integerOf(sNMP_SYNTAX_INT, -3), "-3"},
        {"gauge", integerOf(sNMP_SYNTAX_GAUGE32, 4000000000), "4000000000"},
        {"time ticks", integerOf(sNMP_SYNTAX_TIMETICKS, 12), "12"},
        {"text", bytesOf(sNMP_SYNTAX_OCTETS, "Floor 3\tEast"), "Floor 3\tEast"},
        {"text with trailing NULs", bytesOf(sNMP_SYNTAX_OCTETS, std::string("Lab\0\0", 5)), "Lab"},
        {"bytes", bytesOf(sNMP_SYNTAX_OCTETS, std::string("\x01\x02\xff", 3)), "0102ff"},
        {"a NUL inside", bytesOf(sNMP_SYNTAX_OCTETS, std::string("a\0b", 3)), "610062"},
        {"UTF-8", bytesOf(sNMP_SYNTAX_OCTETS, "\xc3\xa9t\xc3\xa9"), "\xc3\xa9t\xc3\xa9"},
        {"address", bytesOf(sNMP_SYNTAX_IPADDR, std::string("\x0a\x00\x00\x05", 4)), "10.0.0.5"},
        {"identifier", object, "1.3.6.1.4.1.32473"},
        {"null", Vb(), ""},
        {"no such object", integerOf(sNMP_SYNTAX_NOSUCHOBJECT, 0), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.vb.get_printable_value(), c.text) << c.what;
}

} // namespace
