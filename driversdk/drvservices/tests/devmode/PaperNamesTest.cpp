/*
 * Checks the paper, bin and media name tables and the lookups over them: identifier to name, name
 * to identifier, form name plus size to paper, and driver name to option name. The tests keep
 * nothing between them except the tables, which a lookup must leave unchanged, so they can run in
 * any order. Sizes are in tenths of a millimetre, A4 being 2100 by 2970.
 */
#include "devmode/PaperNames.h"
#include "devmode/PublicDevMode.h"

#include <gtest/gtest.h>

namespace Names = Qvist::PaperNames;

namespace {

TEST(PaperNames, SourcesByIdentifier) {
    const std::pair<int16_t, const char*> cases[] = {{1, "Drawer1"}, {2, "Drawer3"}, {3, "Drawer2"},
                                                     {15, "Auto"},   {7, "Auto"},    {5, ""},
                                                     {260, ""},      {-1, ""}};
    for (auto [id, name] : cases) {
        EXPECT_EQ(Qvist::PublicDevMode::paperSourceToString(id), name) << id;
        EXPECT_EQ(Names::nameOf(Names::binNames(), id), name) << id;
    }
}

TEST(PaperNames, TheSmallestIdentifierOfANameAndNoneForAnUnknownOne) {
    EXPECT_EQ(Names::idOfName(Names::paperNames(), "Ledger"), 3);
    EXPECT_EQ(Names::idOfName(Names::paperNames(), "Folio"), 14);
    // Bins 7 and 15 are both named "Auto"; the smaller identifier is the answer.
    EXPECT_EQ(Names::idOfName(Names::binNames(), "Auto"), 7);
    EXPECT_EQ(Names::idOfName(Names::mediaNames(), "Plain_Auto"), 0);
    EXPECT_EQ(Names::idOfName(Names::mediaNames(), "UserType10"), 302);
    EXPECT_EQ(Names::idOfName(Names::mediaNames(), "WaterProof3Back"), 283);
    EXPECT_EQ(Names::mediaNames().size(), 47u);
    EXPECT_EQ(Names::paperNames().size(), 28u);

    // Looking up an identifier the table lacks adds nothing: the empty name still has none.
    EXPECT_EQ(Names::nameOf(Names::binNames(), 260), "");
    // A lookup that inserted 260 under an empty name would give 260 here and a size of 11 below.
    EXPECT_EQ(Names::idOfName(Names::binNames(), ""), 0);
    EXPECT_EQ(Names::binNames().size(), 10u);
}

TEST(PaperNames, FormNamesMatchOnlyWithinTheirSizeWindow) {
    struct Case {
        const char* form;
        int16_t width, length;
        const char* paper;
    };
    // The window stops short of 5 units: A4 at 2104 by 2974 is 4 off both ways and matches, while
    // a width of 2105 or 2095 is 5 off and does not. Names are compared with case, so "tabloid"
    // finds nothing.
    const Case cases[] = {
        {"A4", 2104, 2974, "A4"},
        {"A4", 2105, 2974, ""},
        {"A4", 2096, 2966, "A4"},
        {"A4", 2095, 2970, ""},
        {"A4 Plus", 2100, 3300, "Folio"},
        {"Tabloid", 2794, 4318, "Ledger"},
        {"tabloid", 2794, 4318, ""},
        {"A4", -2100, 2970, ""},
        {"Envelope #10", 1047, 2413, "EnvelopeCom10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names::matchFormBySize(c.form, c.width, c.length), c.paper)
            << c.form << " " << c.width << "x" << c.length;
}

TEST(PaperNames, NamedPapersAndTheirDriverAndOptionNames) {
    // A0 counts only when the second argument is true, a3wide with neither value.
    EXPECT_FALSE(Names::isNamedPaper(L"A0", false));
    EXPECT_TRUE(Names::isNamedPaper(L"A0", true));
    EXPECT_FALSE(Names::isNamedPaper(L"a3wide", false));
    EXPECT_FALSE(Names::isNamedPaper(L"a3wide", true));
    EXPECT_TRUE(Names::isNamedPaper(L"Japanese Envelope Kaku #2", false));

    EXPECT_EQ(Names::namedPaperToDriverName(L"A4_PLUS"), L"Folio");
    EXPECT_EQ(Names::namedPaperToDriverName(L"SRA3"), L"SRA3");
    EXPECT_EQ(Names::driverNameToOptionName("Ledger"), "Tabloid");
    EXPECT_EQ(Names::driverNameToOptionName("Postcard"), "Postcard");
    EXPECT_EQ(Names::driverNameToOptionName("_320x460mm"), "320x460mm");

    EXPECT_EQ(Names::paperWidthOf("Letter"), 2100);
    EXPECT_EQ(Names::paperLengthOf("Letter"), 2970);
    EXPECT_EQ(Names::paperWidthOf("320x460mm"), 3200);
    EXPECT_EQ(Names::paperLengthOf("A0"), 11889);
}

} // namespace
