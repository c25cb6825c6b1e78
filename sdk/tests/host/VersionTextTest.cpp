#include "host/VersionText.h"

#include <gtest/gtest.h>

using namespace Qvist;

namespace {

TEST(VersionText, Comparison) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int result;
    } cases[] = {
        {L"1,2,3,4", L"1.2.3.4", 3},
        {L"1.2", L"1.2.0.0", 3},
        {L"12", L"1.0", 3},
        {L"1.0", L"anything", 3},
        {L"1.10", L"1.9", 1},
        {L"1.9", L"1.10", 2},
        {L"3.0.1.0", L"3.0.2", 2},
        {L"3.0.1.0", L"3.0", 1},
        {L"2.0.0.0.9", L"2.0.0.0.1", 3},
        {L" 2. 3", L"2.3", 3},
        {L"1.x.2", L"1.0.2", 3},
        {L"1..2", L"1.0.2", 3},
        {L"1.2b", L"1.2", 3},
        {L"-1.0", L"0.0", 2},
        {L"1.2,3", L"1.2", 3},
        // A sign is taken; a part beyond an int reads as 0.
        {L"+2.0", L"2.0", 3},
        {L"+.1", L"0.1", 3},
        {L"99999999999.1", L"0.1", 3},
        {L"2147483647.0", L"2147483646.0", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareVersions(c.a, c.b), c.result) << std::wstring(c.a) << L" vs " << c.b;
}

TEST(VersionText, PartsBeyondFourAreIgnoredAndMissingOnesAreZero) {
    std::array<int, 4> numbers;
    ASSERT_TRUE(parseVersion(L"5.6.7.8.9", numbers));
    EXPECT_EQ(numbers, (std::array<int, 4>{5, 6, 7, 8}));
    ASSERT_TRUE(parseVersion(L"5.", numbers));
    EXPECT_EQ(numbers, (std::array<int, 4>{5, 0, 0, 0}));
    EXPECT_FALSE(parseVersion(L"", numbers));
}

TEST(VersionText, DottedVersionsSkipEmptyPiecesAndRefuseTextsThatAreNoVersion) {
    struct Case {
        const wchar_t* text;
        bool parsed;
        std::array<int, 4> numbers;
    } cases[] = {
        {L"3..9", true, {3, 9, 0, 0}},    {L".3.9.", true, {3, 9, 0, 0}}, {L"1.2.3.4.x", true, {1, 2, 3, 4}},
        {L" 7. -2", true, {7, -2, 0, 0}}, {L"12", true, {12, 0, 0, 0}},   {L"4.0b", true, {4, 0, 0, 0}},
        {L"3.x", false, {0, 0, 0, 0}},    {L"+.1", false, {0, 0, 0, 0}},  {L"...", false, {0, 0, 0, 0}},
        {L"", false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::array<int, 4> numbers{9, 9, 9, 9};
        EXPECT_EQ(parseDottedVersion(c.text, numbers), c.parsed) << std::wstring(c.text);
        EXPECT_EQ(numbers, c.numbers) << std::wstring(c.text);
    }
}

} // namespace
