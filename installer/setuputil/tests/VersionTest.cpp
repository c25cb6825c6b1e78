#include "Version.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tessel::compareVersions;
using Tessel::Version;

// The comparison as the installer sees it: numbers compared through the packed number, never as
// text, whatever the dots, blanks and line feeds around them.
TEST(CompareVersion, ComparesThePackedNumbers) {
    struct Case {
        const char* first;
        const char* second;
        const char* answer;
    };
    const Case cases[] = {
        {"1.2.3.4", "1.2.3.3", "new"},
        {"1.2.3.4", "1.2.3.4", "same"},
        {"1.2.3.4", "1.2.4.0", "old"},
        {"10.0.0.0", "9.99.99.99", "new"},
        {"1..2.3.4", "1.2.3.4", "same"},      // adjacent dots make no piece
        {".1.2.3.4", "1.2.3.4", "same"},      // nor does a leading one
        {"1.2.3.4.", "1.2.3.4", "same"},      // nor a trailing one
        {"1 . 2 . 3 . 4", "1.2.3.4", "same"}, // spaces anywhere are dropped
        {"1. .3.4", "1.0.3.4", "same"},       // a piece of spaces reads as 0
        {"1.2\n3.4", "1.2.3.4", "same"},      // a line feed separates like a dot
        {"1.2.3.4x", "1.2.3.4", "same"},      // digits up to the first other character
        {"1.2.3.ab", "1.2.3.0", "same"},      // letters read as 0
        {"1.0.0.65536", "1.0.1.0", "same"},   // a number above 65535 spills over
        {"1.0.0.-1", "0.0.0.0", "old"},       // a negative one sets the bits above it
        {"-1.0.0.0", "0.0.0.1", "old"},
        {"1.2.3.\t4", "1.2.3.4", "same"}, // white space before the
                                          // digits is skipped
        {"1.2.3.4\r", "1.2.3.4", "same"}, // a carriage return is an ordinary character
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareVersions(c.first, c.second), c.answer) << c.first << " against " << c.second;
}

TEST(CompareVersion, AnythingButFourPiecesIsAnInvalidVersionString) {
    for (const char* text : {"1.2.3", "1.2.3.4.5", "", "1.2\n\n3"}) {
        SCOPED_TRACE(text);
        try {
            compareVersions(text, "1.2.3.4");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "invalid version string");
        }
        EXPECT_THROW(compareVersions("1.2.3.4", text), std::runtime_error);
    }
}

TEST(Version, EqualityComparesTheFourNumbersNotThePackedOne) {
    EXPECT_EQ(Version("1.0.0.65536").toNumber(), Version("1.0.1.0").toNumber());
    EXPECT_FALSE(Version("1.0.0.65536") == Version("1.0.1.0"));
    EXPECT_TRUE(Version(" 1.2 .3.4") == Version(1, 2, 3, 4));
    EXPECT_TRUE(Version() == Version(1, 0, 0, 0));
    EXPECT_EQ(Version(1, -2, 3, 2147483647).toString(), "1.-2.3.2147483647");
    EXPECT_EQ(Version(0, 0, 0, -1).toNumber(), -1);
    EXPECT_EQ(Version(1, 2, 3, 4).toNumber(), 0x0001000200030004);
    EXPECT_EQ(Version("99999999999.-99999999999.0.0").toString(), "2147483647.-2147483648.0.0");
}

TEST(SplitText, PiecesComeLineByLineWithoutEmptyOnes) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(Tessel::splitText("a,b;;c\n\n,d", ",;", false), (Pieces{"a", "b", "c", "d"}));
    EXPECT_EQ(Tessel::splitText(" a b ,  ,\tc", ",", true), (Pieces{"ab", "", "\tc"}));
    EXPECT_EQ(Tessel::splitText(" a b ,  ", ",", false), (Pieces{" a b ", "  "}));
    EXPECT_EQ(Tessel::splitText("", ".", true), Pieces{});
}

} // namespace
