// The rules that turn a device's answers into a row, over the product tables.
#include "PrintersListData.h"

#include "core/TextConv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Qvist::PrintersListData;

// The lookup goes by the whole name, not by a word in it: "KESTROVA Mervale 8060" gives MERVALE,
// yet "KESTROVA Mervale 1115" gives PEL-MERVALE. A doubled blank, a lost hyphen, a trailing blank
// or a missing number each end in UNKNOWN, as does an empty model.
TEST(ModelFamily, MatchesWholeNamesWithoutLetterCaseButNotAcrossABlankOrHyphen) {
    const struct {
        const wchar_t* model;
        // The expected family keeps the table's own letter case, as in "ZENLORE-Hollet" beside
        // "ZENLORE-MERVALE", though the case of the model does not matter.
        const wchar_t* family;
    } cases[] = {
        {L"KESTROVA EX-VQ 2025", L"EX-VQ"},
        {L"kestrova ex-vq 2025", L"EX-VQ"},
        {L"KESTROVA EX-VQ  2025", L"UNKNOWN"},
        {L"KESTROVA EXVQ 2025", L"UNKNOWN"},
        {L"KESTROVA EX-VQ 2025 ", L"UNKNOWN"},
        {L"KESTROVA EX-VQ", L"UNKNOWN"},
        // The landed families spelt as the search spells them.
        {L"KESTROVA Mervale 8060", L"MERVALE"},
        {L"PELMORA Dunmere 1145Z", L"DUNMERE"},
        {L"KESTROVA Lomaris B40", L"LOMARIS"},
        // The brands' groups.
        {L"PELMORA Dunmere 1145C", L"PEL-DUNMERE"},
        {L"PELMORA Ferrow 1155P", L"PEL-FERROW"},
        {L"KESTROVA Mervale 1115", L"PEL-MERVALE"},
        {L"KESTROVA EX-TOLV 3050X", L"PEL-EX-TOLV"},
        {L"KESTROVA EX-ISTREL 4070C", L"PEL-EX-ISTREL"},
        {L"Zenlore Z8060", L"ZENLORE-MERVALE"},
        {L"ZENLORE Z6095", L"ZENLORE-Hollet"},
        {L"Universal", L"UNIVERSAL"},
        {L"", L"UNKNOWN"},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the quotes in the message make a
    // trailing blank in the model visible.
    for (const auto& c : cases)
        EXPECT_EQ(PrintersListData::getModelFamily(c.model), c.family)
            << "model \"" << Qvist::narrow(c.model) << "\"";
}

// The driver's identifier picks the rule: a model-specific one is matched against the family's
// group, "UNIVERSAL" against what the brand takes. For "DUNMERE 1145S" the device "PELMORA Dunmere
// 1145C" passes because its family is PEL-DUNMERE, while "PELMORA Dunmere 1145Z" is plain DUNMERE
// and is refused.
TEST(Suitability, FollowsTheDriversModelNumberAndBrand) {
    const struct {
        const wchar_t* model;
        // Written without the maker's name that the device's model carries: "EX-VQ 2025" here,
        // "KESTROVA EX-VQ 2025" there.
        const wchar_t* modelNumber;
        // Decides the "UNIVERSAL" rows: the device "Universal" suits "WQZ" but not "PEL", and
        // "PEL" takes "KESTROVA EX-TOLV 3050P" although that name starts with another maker than
        // its other models.
        const char* brand;
        bool suitable;
    } cases[] = {
        // A model-specific driver of the maker takes any of the maker's families, whatever the brand.
        {L"KESTROVA Corlis 2540", L"EX-VQ 2025", "WQZ", true},
        {L"KESTROVA Mervale 8060", L"EX-VQ 2025", "Other", true},
        {L"PELMORA Dunmere 1145C", L"EX-VQ 2025", "WQZ", false},
        {L"ACME Laser 9", L"EX-VQ 2025", "WQZ", false},
        {L"Universal", L"EX-VQ 2025", "WQZ", false},
        // A "PEL" identifier takes its own group only.
        {L"PELMORA Dunmere 1145C", L"DUNMERE 1145S", "PEL", true},
        {L"PELMORA Ferrow 1155", L"DUNMERE 1145S", "PEL", false},
        {L"PELMORA Dunmere 1145Z", L"DUNMERE 1145S", "PEL", false},
        {L"Zenlore Z6090", L"ZENLORE Z8060", "Zenlore", true},
        {L"KESTROVA Hollet 6090", L"ZENLORE Z8060", "Zenlore", false},
        // An identifier of no table, the product line's own code among them.
        {L"KESTROVA Corlis 2540", L"KVX", "WQZ", false},
        // The universal driver by brand.
        {L"Universal", L"UNIVERSAL", "WQZ", true},
        {L"KESTROVA Galwyn 5585", L"UNIVERSAL", "xDRL", true},
        {L"PELMORA Dunmere 1145C", L"UNIVERSAL", "xDRL", false},
        {L"Universal", L"UNIVERSAL", "PEL", false},
        {L"KESTROVA EX-TOLV 3050P", L"UNIVERSAL", "PEL", true},
        {L"Zenlore Z8060", L"UNIVERSAL", "Zenlore", true},
        {L"KESTROVA Mervale 8060", L"UNIVERSAL", "Zenlore", false},
        {L"KESTROVA Corlis 2540", L"UNIVERSAL", "Other", false},
        // No answer is never suitable.
        {L"", L"UNIVERSAL", "WQZ", false},
        {L"", L"EX-VQ 2025", "WQZ", false},
    };
    // The message needs all three inputs, since one model stands in several rows: "KESTROVA Corlis
    // 2540" is expected suitable once and unsuitable twice.
    for (const auto& c : cases)
        EXPECT_EQ(PrintersListData::isSupportedModel(c.model, c.modelNumber, c.brand), c.suitable)
            << Qvist::narrow(c.model) << " / " << Qvist::narrow(c.modelNumber) << " / " << c.brand;
}

// The brand chooses the source. "WQZ" and "xDRL" read the digits after "Velora", in exactly that
// case; with two of them the 45 of "Velora30 Velora45C" is taken and its C dropped. "Zenlore"
// needs the number as a word of its own, so "Zenlore60" yields none. "PEL" looks the whole model
// up without regard to case.
TEST(Speed, ComesFromTheNameOrThePelTable) {
    const struct {
        const wchar_t* model;
        const char* brand;
        // The unit is there even without a number: a name that yields none leaves " ppm" with its
        // leading blank, while a model absent from the "PEL" table gives "UNKNOWN ppm".
        const wchar_t* speed;
    } cases[] = {
        {L"KESTROVA Velora30 Velora45C", "xDRL", L"45 ppm"},
        {L"KESTROVA Velora30", "WQZ", L"30 ppm"},
        {L"KESTROVA Velora5", "WQZ", L"5 ppm"},
        {L"KESTROVA VELORA30", "WQZ", L" ppm"},
        {L"Zenlore 60 Pro", "Zenlore", L"60 ppm"},
        {L"Zenlore60", "Zenlore", L" ppm"},
        {L"pelmora dunmere 1145c", "PEL", L"45 ppm"},
        {L"PELMORA Dunmere 1145Z", "PEL", L"UNKNOWN ppm"},
        {L"KESTROVA Velora30", "Other", L" ppm"},
    };
    // The message leaves out the brand, so the two "KESTROVA Velora30" rows are told apart by
    // their expected text, "30 ppm" for "WQZ" and " ppm" for "Other".
    for (const auto& c : cases)
        EXPECT_EQ(PrintersListData::speedText(c.model, c.brand), c.speed) << Qvist::narrow(c.model);
}

TEST(StatusDuplexAndStapling, MapTheDevicesCodes) {
    // Codes are compared as whole text: "33" is not taken for "3". Whatever is not "1" to "5", an
    // empty answer included, becomes "Error", whereas "Unknown" is the text of code "2" alone.
    const std::pair<const wchar_t*, const wchar_t*> statuses[] = {
        {L"1", L"Other"}, {L"2", L"Unknown"}, {L"3", L"Idle"},   {L"4", L"Printing"}, {L"5", L"Warming"},
        {L"6", L"Error"}, {L"0", L"Error"},   {L"33", L"Error"}, {L"", L"Error"}};
    for (const auto& [value, text] : statuses)
        EXPECT_EQ(PrintersListData::statusText(value), text) << Qvist::narrow(value);
    EXPECT_EQ(PrintersListData::duplexText(L"3"), L"$IDS_YES;");
    // The same code can mean the opposite elsewhere: "4" is a no for duplex and a yes for stapling
    // below.
    EXPECT_EQ(PrintersListData::duplexText(L"4"), L"$IDS_NO;");
    // The yes codes have a gap: "5" lies between them and is a no, as are "10" just past the end
    // and an empty answer.
    for (const wchar_t* yes : {L"3", L"4", L"6", L"7", L"8", L"9"})
        EXPECT_EQ(PrintersListData::stapleText(yes), L"$IDS_YES;") << Qvist::narrow(yes);
    for (const wchar_t* no : {L"1", L"2", L"5", L"10", L""})
        EXPECT_EQ(PrintersListData::stapleText(no), L"$IDS_NO;") << Qvist::narrow(no);
}

// Some codes name a sheet whose rotation depends on the family: "10" is A4_R for EX-VQ but plain
// A4 for LOMARIS. The family need not be a recognised one; UNKNOWN gets the rotated text for "14".
TEST(Papers, MapTrayCodesWithTheRotatedOnesByFamily) {
    const struct {
        // The text must be a plain number to its last character: "-10" and "10 " are refused
        // although "10" is a paper. 4294967307 is 2^32 + 11, so a conversion that wrapped at 32
        // bits would take it for code 11.
        const wchar_t* code;
        const wchar_t* family;
        // Mostly a "$IDS_" string reference, but code "23" gives the literal word "Banner", and a
        // code without a paper gives "unknown" in small letters, unlike the family's "UNKNOWN".
        const wchar_t* text;
    } cases[] = {
        {L"1", L"EX-VQ", L"$IDS_CMBPTD_CUST;"},
        {L"10", L"EX-VQ", L"$IDS_CMBPS_CONFIG_A4_R;"},
        {L"10", L"LOMARIS", L"$IDS_CMBPS_A4;"},
        {L"5", L"DUNMERE", L"$IDS_CMBPS_LT;"},
        {L"5", L"PEL-DUNMERE", L"$IDS_CMBPS_LT;"},
        {L"5", L"MERVALE", L"$IDS_CMBPS_CONFIG_LT_R;"},
        {L"14", L"FERROW", L"$IDS_CMBPS_B5;"},
        {L"14", L"PEL-FERROW", L"$IDS_CMBPS_B5;"},
        {L"14", L"UNKNOWN", L"$IDS_CMBPS_CONFIG_B5_R;"},
        {L"21", L"Hollet", L"$IDS_CMBPS_CONFIG_16K_R;"},
        {L"21", L"LOMARIS", L"$IDS_CMBPS_16K;"},
        {L"23", L"EX-VQ", L"Banner"},
        {L"32", L"EX-VQ", L"$IDS_CMBPS_EXECUTIVE;"},
        // Codes without a paper, and texts that are no code.
        {L"0", L"EX-VQ", L"unknown"},
        {L"2", L"EX-VQ", L"unknown"},
        {L"24", L"EX-VQ", L"unknown"},
        {L"33", L"EX-VQ", L"unknown"},
        {L"4294967307", L"EX-VQ", L"unknown"},
        {L"-10", L"EX-VQ", L"unknown"},
        {L"10 ", L"EX-VQ", L"unknown"},
        {L"", L"EX-VQ", L"unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintersListData::getPaperTextId(c.code, c.family), c.text)
            << Qvist::narrow(c.code) << " / " << Qvist::narrow(c.family);
}

TEST(Resolution, IsHigherUnderPostScriptForTheListedFamilies) {
    const struct {
        // Passed beside the family because the exceptions look at the raw name. Both spellings of
        // Mervale 8060 fall in one family, yet only "KESTROVA Mervale 8060" hits the exception and
        // stays at 600 dpi; in capitals it gets 1200.
        const wchar_t* model;
        const char* brand;
        const char* pdl;
        const wchar_t* resolution;
    } cases[] = {
        {L"KESTROVA EX-VQ 2025", "WQZ", "PS", L"1200 dpi"},
        {L"KESTROVA EX-VQ 2025", "WQZ", "PCL", L"600 dpi"},
        {L"KESTROVA EX-TOLV 3050", "WQZ", "PS", L"600 dpi"},
        {L"KESTROVA Mervale 8570", "WQZ", "PS", L"1200 dpi"},
        {L"KESTROVA Mervale 8060", "WQZ", "PS", L"600 dpi"},
        // The exceptions are compared as the device reports them.
        {L"KESTROVA MERVALE 8060", "WQZ", "PS", L"1200 dpi"},
        {L"PELMORA Dunmere 1145", "PEL", "PS", L"1200 dpi"},
        {L"KESTROVA EX-TOLV 3050P", "PEL", "PS", L"600 dpi"},
        {L"KESTROVA EX-ISTREL 4070", "PEL", "PS", L"600 dpi"},
        // A "PEL" printer of an unknown model is the brand's.
        {L"ACME Laser 9", "PEL", "PS", L"1200 dpi"},
        {L"ACME Laser 9", "WQZ", "PS", L"600 dpi"},
    };
    for (const auto& c : cases) {
        // The family comes from the real lookup rather than from the row, so a change in the model
        // tables can fail this test as well as ModelFamily.
        const std::wstring family = PrintersListData::getModelFamily(c.model);
        EXPECT_EQ(PrintersListData::resolutionText(c.model, family, c.brand, c.pdl), c.resolution)
            << Qvist::narrow(c.model) << " / " << c.brand << " / " << c.pdl;
    }
}

// Under "WQZ" the name must end in a capital C or CS, so "2025c" is not colour. "PEL" and
// "Zenlore" go by family instead: "PELMORA Dunmere 1145" has no such ending and is colour for
// "PEL" but not for "WQZ".
TEST(Colour, FollowsTheNameEndingOrTheBrandsFamily) {
    const struct {
        const wchar_t* model;
        const char* brand;
        bool colour;
    } cases[] = {
        {L"KESTROVA EX-VQ 2025C", "WQZ", true},  {L"KESTROVA EX-TOLV 3050CS", "WQZ", true},
        {L"KESTROVA EX-VQ 2025S", "WQZ", false}, {L"KESTROVA EX-VQ 2025c", "WQZ", false},
        {L"PELMORA Dunmere 1145", "PEL", true},  {L"PELMORA Dunmere 1145", "WQZ", false},
        {L"PELMORA Ferrow 1155", "PEL", false},  {L"KESTROVA EX-TOLV 3050P", "PEL", true},
        {L"Zenlore Z8060", "Zenlore", true},     {L"Zenlore Z6090", "Zenlore", false},
    };
    for (const auto& c : cases) {
        const std::wstring family = PrintersListData::getModelFamily(c.model);
        EXPECT_EQ(PrintersListData::colourText(c.model, family, c.brand),
                  c.colour ? L"$IDS_YES;" : L"$IDS_NO;")
            << Qvist::narrow(c.model) << " / " << c.brand;
    }
}

} // namespace
