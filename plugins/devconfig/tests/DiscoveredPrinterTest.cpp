// The model families of found printers by the printer's brand, whether the discovery settings
// search them, and the texts a found printer's product name gives its record.
#include "fixture/DiscoveryFixture.h"

#include "DiscoveredPrinter.h"
#include "model/DiscoveryProducts.h"

#include <set>

namespace QvTesting {
namespace {

// Adds nothing to the base fixture. The tests that need a discovery object and a printer brand get
// a suite name of their own, because GoogleTest does not let TEST and TEST_F share one suite name.
class DiscoveredPrinters : public DiscoveryFixture {};

TEST(DiscoveryProducts, EveryGroupNamesOneOfTheSearchableFamiliesInTheTablesOrder) {
    std::set<std::string> codes;
    // The set folds repeated codes, so the 26 counts distinct codes. The same set then answers
    // whether a group's family is a known one.
    for (const Qvist::DiscoveryFamily& family : Qvist::kDiscoveryFamilies)
        codes.insert(family.code);
    EXPECT_EQ(codes.size(), 26u);
    const auto& groups = Qvist::discoveryProductGroups();
    // This is an ASSERT because the last loop indexes the 34 entries of the order array by group
    // number. A longer table would read past its end.
    ASSERT_EQ(groups.size(), 34u);
    for (const auto& group : groups) {
        EXPECT_EQ(codes.count(group.family), 1u) << group.family;
        EXPECT_FALSE(group.models.empty()) << group.family;
    }
    // Families repeat, and their rows need not be adjacent: EX-ISTREL stands at positions 4 and 6
    // with ECO-ISTREL between them. The test therefore pins the family at each position, and a row
    // inserted in the table needs its entry at the same place here.
    const char* const order[] = {
        "EX-VQ",    "EX-TOLV",  "EX-TOLV", "EX-KELVARN", "EX-ISTREL",  "ECO-ISTREL",  "EX-ISTREL",
        "MERVALE2", "MERVALE3", "MERVALE", "MERVALE2",   "MERVALE",    "DUNMERE",     "DUNMERE",
        "FERROW",   "FERROW",   "Corlis1", "Corlis2",    "EX-VQ2",     "EX-KELVARN2", "Brevan1",
        "Brevan2",  "Galwyn",   "Hollet1", "Hollet2",    "EX-ISTREL2", "ECO-ISTREL2", "MERVALE3",
        "Hollet2",  "VQ",       "TOLV",    "KELVARN",    "ISTREL",     "LOMARIS"};
    for (size_t i = 0; i < groups.size(); ++i)
        EXPECT_STREQ(groups[i].family, order[i]) << i;
}

TEST_F(DiscoveredPrinters, EachGroupsFirstNameGivesItsFamilyOnThePrintersOfItsBrand) {
    makeDiscovery();
    for (const Qvist::DiscoveryProductGroup& group : Qvist::discoveryProductGroups()) {
        // A group that names neither PEL nor Zenlore is tried on a KESTROVA printer, which also
        // covers the rows that apply to any brand.
        const char* brand = group.brand == Qvist::DiscoveryBrand::kPel       ? "PEL"
                            : group.brand == Qvist::DiscoveryBrand::kZenlore ? "Zenlore"
                                                                             : "KESTROVA";
        model("Product", brand);
        const std::string first = Qvist::productNamesOf(group).front();
        EXPECT_EQ(discovery->familyOfProduct(Qvist::widen(first)), Qvist::widen(group.family)) << first;
    }
}

TEST_F(DiscoveredPrinters, TheBrandDecidesWhichGroupsApply) {
    // UNKNOWN is the answer when no applicable row holds the name, and also for an empty name.
    // UNIVERSAL is a family of its own, reached from either spelling.
    struct Case {
        const char* brand;
        const wchar_t* product;
        const wchar_t* family;
    } const cases[] = {
        {"KESTROVA", L"KESTROVA VELORA1145", L"DUNMERE"},
        // The maker's own row does not apply on a "PEL" printer, nor on a "Zenlore" one.
        {"PEL", L"KESTROVA VELORA1145", L"UNKNOWN"},
        {"Zenlore", L"KESTROVA VELORA1145", L"UNKNOWN"},
        {"PEL", L"PELMORA 1145P", L"DUNMERE"},
        {"KESTROVA", L"PELMORA 1145P", L"UNKNOWN"},
        // Rows of any brand apply everywhere; lower case and the underscore form are the table's.
        {"PEL", L"kestrova velora2025", L"EX-VQ"},
        {"Zenlore", L"KESTROVA_VELORA6060C", L"LOMARIS"},
        {"Zenlore", L"Zenlore 3525", L"MERVALE3"},
        {"KESTROVA", L"Zenlore 3525", L"UNKNOWN"},
        {"KESTROVA", L"UNIVERSAL", L"UNIVERSAL"},
        {"KESTROVA", L"Universal", L"UNIVERSAL"},
        {"KESTROVA", L"", L"UNKNOWN"},
    };
    makeDiscovery();
    for (const Case& c : cases) {
        // The brand changes while the same discovery object stays, so the lookup has to follow the
        // current Product value and not one remembered from makeDiscovery().
        model("Product", c.brand);
        EXPECT_EQ(discovery->familyOfProduct(c.product), c.family)
            << c.brand << " " << Qvist::narrow(c.product);
    }
}

TEST_F(DiscoveredPrinters, OnlyAFamilyWhoseFlagIsTrueIsSearched) {
    makeDiscovery();
    model("Product", "KESTROVA");
    discovery->discoverySettings()["ExVqSearch"] = "true";
    discovery->discoverySettings()["Dunmere"] = "false";
    // Set to "true" on purpose: the two Universal products below must still be refused, whatever
    // this flag says.
    discovery->discoverySettings()["Universal"] = "true";
    // The product leads to a family and the family to its flag. VELORA2025 is EX-VQ, whose
    // ExVqSearch is "true", so it is searched. A missing flag counts the same as "false".
    struct Case {
        const wchar_t* product;
        bool searched;
    } const cases[] = {
        {L"KESTROVA VELORA2025", true},  {L"KESTROVA VELORA1145", false}, // its flag is "false"
        {L"KESTROVA VELORA1155", false},                                  // its flag is missing
        {L"UNIVERSAL", false},           {L"Universal", false},           // what a failed product read gives
        {L"SOMETHING ELSE", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(discovery->isFamilySearched(c.product), c.searched) << Qvist::narrow(c.product);
}

TEST(DiscoveredPrinter, TheProductGivesColourSpeedAndResolution) {
    const Qvist::DiscoveredPrinter fresh;
    EXPECT_EQ(fresh.name, L"No Name");
    EXPECT_EQ(fresh.status, L"Ready");
    EXPECT_EQ(fresh.model, L"Unknown Model");
    // Joining the three fields checks them in one comparison. Each must hold the same localisation
    // reference.
    EXPECT_EQ(fresh.colour + fresh.yesNo2 + fresh.yesNo3, L"$IDS_YES;$IDS_YES;$IDS_YES;");
    EXPECT_EQ(fresh.speed, L"- ppm");
    // The default has a space before the unit, while a recognised product writes "600dpi" without
    // one. The table below relies on this to tell an untouched default from a value that was set.
    EXPECT_EQ(fresh.resolution, L"600 dpi");
    EXPECT_TRUE(fresh.address.empty() && fresh.location.empty() && fresh.snmpVersion.empty() &&
                fresh.extras.empty());

    // For example, VELORA6520C gives colour, 65ppm and 1200dpi, and Zenlore 2530 gives no colour
    // and 25ppm. The last two rows are not recognised and must keep the defaults of a fresh
    // record.
    struct Case {
        const wchar_t* product;
        const wchar_t* colour;
        const wchar_t* speed;
        const wchar_t* resolution;
    } const cases[] = {
        {L"KESTROVA VELORA6520C", L"$IDS_YES;", L"65ppm", L"1200dpi"},
        {L"kestrova velora4520", L"$IDS_NO;", L"45ppm", L"600dpi"},
        {L"Zenlore 3525", L"$IDS_YES;", L"35ppm", L"600dpi"},
        {L"Zenlore 2530", L"$IDS_NO;", L"25ppm", L"600dpi"},
        // The brand's names are compared with case.
        {L"ZENLORE 2530", L"$IDS_YES;", L"- ppm", L"600 dpi"},
        {L"Some Printer", L"$IDS_YES;", L"- ppm", L"600 dpi"},
    };
    for (const Case& c : cases) {
        // A new record for each case, as values left from the row before would hide whether an
        // unrecognised name keeps the defaults.
        Qvist::DiscoveredPrinter printer;
        printer.setProduct(c.product);
        // The model takes the product text unchanged, even when nothing else can be read from it.
        EXPECT_EQ(printer.model, c.product);
        EXPECT_EQ(printer.colour, c.colour) << Qvist::narrow(c.product);
        EXPECT_EQ(printer.speed, c.speed) << Qvist::narrow(c.product);
        EXPECT_EQ(printer.resolution, c.resolution) << Qvist::narrow(c.product);
    }
}

} // namespace
} // namespace QvTesting
