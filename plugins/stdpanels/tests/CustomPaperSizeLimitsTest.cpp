// The custom paper size limits of each model family and the filter over the printer's forms.
#include "paper/CustomPaperSizeLimits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qvist;

namespace {

// Checks the limits and range texts that a pair of model values selects, and then the filter that
// applies those limits to forms. A row holds the expected bounds in both units and the four text
// ids; kChoices refers to rows by their number, counted from 1. The filter test takes the same
// rows, converts them to micrometres and puts forms on and just beyond each bound. The inch bounds
// are written out, not computed, because they are rounded: 313.4 mm is 12.339 inch and stands as
// 12.34.
struct Row {
    double minW, maxW, minH, maxH;
    double minWInch, maxWInch, minHInch, maxHInch;
    const wchar_t* widthText;
    const wchar_t* heightText;
    const wchar_t* widthTextInch;
    const wchar_t* heightTextInch;
};

// The order is fixed by two users: the row numbers in kChoices and the list of families in the
// filter test. In the text ids HI goes with the width and WI with the height.
const Row kRows[] = {
    {100.0, 313.4, 148.0, 1200.0, 3.94, 12.34, 5.83, 47.24, L"$IDS_STT_HIMM_VQ;", L"$IDS_STT_WIMM;",
     L"$IDS_STT_HIINCH_VQ;", L"$IDS_STT_WIINCH;"},
    {100.0, 305.0, 148.0, 1200.0, 3.94, 12.0, 5.83, 47.24, L"$IDS_STT_HIMM;", L"$IDS_STT_WIMM;",
     L"$IDS_STT_HIINCH;", L"$IDS_STT_WIINCH;"},
    {64.0, 215.9, 127.0, 1320.8, 2.52, 8.5, 5.0, 52.0, L"$IDS_STT_HIMM_DNM;", L"$IDS_STT_WIMM_DNM;",
     L"$IDS_STT_HIINCH_DNM;", L"$IDS_STT_WIINCH_DNM;"},
    {98.0, 215.9, 148.0, 1320.8, 3.86, 8.5, 5.83, 52.0, L"$IDS_STT_HIMM_LS;", L"$IDS_STT_WIMM_LS;",
     L"$IDS_STT_HIINCH_LS;", L"$IDS_STT_WIINCH_LS;"},
    {100.0, 297.0, 148.0, 431.8, 3.94, 11.69, 5.83, 17.0, L"$IDS_STT_HIMM_LA;", L"$IDS_STT_WIMM_LA;",
     L"$IDS_STT_HIINCH_LA;", L"$IDS_STT_WIINCH_LA;"},
};

// The row (1 to 5) each pair of model values chooses.
struct Choice {
    const char* modelSelection;
    const char* mervaleModel;
    int row;
};
// Values are matched exactly, case included: "Brevan" takes row 1 but "brevan" falls to row 5, and
// "Ferrow" takes row 2 with "HIGH2" but row 3 with "high". An unlisted or empty pair ends at row
// 5, the default.
const Choice kChoices[] = {
    {"EX-VQ", "", 1},
    {"Corlis", "", 1},
    {"Brevan", "HIGH", 1},
    {"EX-TOLV", "", 2},
    {"Universal", "HIGH", 2},
    {"Ferrow", "HIGH2", 2},
    {"Dunmere", "HIGH", 2},
    {"Dunmere", "", 3},
    {"Ferrow", "high", 3},
    {"Lomaris", "", 4},
    {"Lomaris", "HIGH3", 4},
    {"Universal", "", 5},
    {"", "", 5},
    {"brevan", "high", 5},
    {"Mervale", "LOW", 5},
};

// The cast cuts off any fraction, so a product just below a whole number would come out one
// micrometre short. The pinned bounds in the filter test are literals for that reason and don't
// pass through here.
int micrometres(double mm) {
    return static_cast<int>(mm * 1000.0);
}

TEST(CustomPaperSizeLimits, EachFamilyGetsItsRowOfLimitsAndRangeTexts) {
    for (const Choice& c : kChoices) {
        SCOPED_TRACE(std::string(c.modelSelection) + "/" + c.mervaleModel);
        const Row& r = kRows[c.row - 1];
        const CustomPaperSizeLimits limits(c.modelSelection, c.mervaleModel);
        // The doubles are compared exactly, without a tolerance: the class must hold these very
        // numbers and not values converted from the other unit.
        EXPECT_EQ(limits.getMinWidthMM(), r.minW);
        EXPECT_EQ(limits.getMaxWidthMM(), r.maxW);
        EXPECT_EQ(limits.getMinHeightMM(), r.minH);
        EXPECT_EQ(limits.getMaxHeightMM(), r.maxH);
        EXPECT_EQ(limits.getMinWidthInch(), r.minWInch);
        EXPECT_EQ(limits.getMaxWidthInch(), r.maxWInch);
        EXPECT_EQ(limits.getMinHeightInch(), r.minHInch);
        EXPECT_EQ(limits.getMaxHeightInch(), r.maxHInch);
        EXPECT_EQ(limits.getWidthRangeTextMM(), r.widthText);
        EXPECT_EQ(limits.getHeightRangeTextMM(), r.heightText);
        EXPECT_EQ(limits.getWidthRangeTextInch(), r.widthTextInch);
        EXPECT_EQ(limits.getHeightRangeTextInch(), r.heightTextInch);
    }
}

// Forms exactly at each bound are kept; a micrometre beyond it they go.
TEST(CustomPaperSizeLimits, TheFilterKeepsFormsUpToEachBoundInclusive) {
    // One family for each row, in the order of kRows, each chosen with an empty second value.
    const char* const families[] = {"Brevan", "EX-TOLV", "Dunmere", "Lomaris", "Universal"};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(families[row]);
        const Row& r = kRows[row];
        const int minW = micrometres(r.minW), maxW = micrometres(r.maxW);
        const int minH = micrometres(r.minH), maxH = micrometres(r.maxH);
        // Two forms sit on opposite corners of the range. Each of the other four breaks a single
        // bound by one micrometre, so each comparison is tested alone.
        std::vector<Form> forms = {
            {L"minW", minW, minH},       {L"maxW", maxW, maxH},       {L"belowW", minW - 1, minH},
            {L"aboveW", maxW + 1, minH}, {L"belowH", minW, minH - 1}, {L"aboveH", minW, maxH + 1},
        };
        CustomPaperSizeLimits(families[row], "").filterForms(forms);
        ASSERT_EQ(forms.size(), 2u);
        EXPECT_EQ(forms[0].name, L"minW");
        EXPECT_EQ(forms[1].name, L"maxW");
    }
    // The pinned bounds of the first family.
    std::vector<Form> forms = {
        {L"a", 313400, 200000}, {L"b", 313401, 200000}, {L"c", 200000, 148000}, {L"d", 200000, 147999}};
    CustomPaperSizeLimits("Brevan", "").filterForms(forms);
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].name, L"a");
    EXPECT_EQ(forms[1].name, L"c");
}

TEST(CustomPaperSizeLimits, TheFilterCleansNamesAndRemovesEmptyOnesInOrder) {
    // The two noncharacters U+FFFE and U+FFFF, which the filter strips from names wherever they
    // stand.
    const std::wstring marks{wchar_t(0xFFFE), wchar_t(0xFFFF)};
    // A name made of marks alone is empty only after cleaning, so the check for empty names has to
    // come after it. "Too wide" and "Too long" exceed 297 and 431.8 mm; the two forms kept stay in
    // their order.
    std::vector<Form> forms = {
        {L"Card" + std::wstring(1, wchar_t(0xFFFF)), 100000, 148000},
        {marks + marks, 100000, 148000},
        {L"Too wide", 400000, 148000},
        {L"Too long", 100000, 500000},
        {L"Po" + std::wstring(1, wchar_t(0xFFFE)) + L"st", 150000, 200000},
        {L"", 150000, 200000},
    };
    CustomPaperSizeLimits("Universal", "").filterForms(forms);
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].name, L"Card");
    EXPECT_EQ(forms[1].name, L"Post");

    std::vector<Form> none;
    CustomPaperSizeLimits("Universal", "").filterForms(none);
    EXPECT_TRUE(none.empty());
}

} // namespace
