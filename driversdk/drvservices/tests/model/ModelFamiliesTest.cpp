// The model-family table: its row sizes, its model numbers in step with the model identifiers,
// and how a product name becomes a model number.
#include "model/ModelFamilies.h"
#include "model/ModelIdentifiers.h"

#include "core/TextConv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace Qvist;

namespace {

// The identifier family ("ModelSelection") of each row; rows 0 and 1 are families the
// identifier table does not list.
const char* const kRowFamilies[22] = {
    nullptr,      nullptr,      "EX-VQ",      "EX-VQ",   "EX-VQ",     "Corlis",    "EX-TOLV",   "EX-TOLV",
    "EX-KELVARN", "EX-KELVARN", "EX-KELVARN", "Brevan",  "EX-ISTREL", "EX-ISTREL", "EX-ISTREL", "Hollet",
    "Galwyn",     "Mervale",    "Mervale",    "Dunmere", "Ferrow",    "Lomaris"};

// The identifier a row's model number stands for: the brand's models are identified with
// their brand's name.
std::string identifierOf(const std::string& number) {
    return findModelIdentifier(widen(number)) ? number : modelFamilyTable().brandPrefix + number;
}

TEST(ModelFamilies, RowsHaveTheirSizesAndTheLaterMervaleModelsAreMervaleModels) {
    const std::vector<size_t> sizes{4, 6, 3, 3, 3, 6, 7, 10, 4, 4, 4, 8, 5, 9, 7, 14, 3, 32, 19, 11, 7, 2};
    const ModelFamilyTable& table = modelFamilyTable();
    for (size_t row = 0; row < sizes.size(); ++row) {
        EXPECT_EQ(table.rows[row].size(), sizes[row]) << "row " << row;
        const std::set<std::string> unique(table.rows[row].begin(), table.rows[row].end());
        EXPECT_EQ(unique.size(), table.rows[row].size()) << "row " << row << " repeats a number";
    }
    for (const char* later : table.rows[18])
        EXPECT_NE(std::find_if(table.rows[17].begin(), table.rows[17].end(),
                               [&](const char* number) { return std::string(number) == later; }),
                  table.rows[17].end())
            << later;
    const std::vector<const char*>& istrel = table.rows[13];
    EXPECT_NE(
        std::find_if(istrel.begin(), istrel.end(),
                     [&](const char* number) { return std::string(number) == table.specialModelNumber; }),
        istrel.end());
}

TEST(ModelFamilies, ModelNumbersAreInStepWithTheModelIdentifiers) {
    const ModelFamilyTable& table = modelFamilyTable();
    std::set<std::string> listed;
    std::set<std::string> unidentified;
    for (size_t row = 0; row < table.rows.size(); ++row)
        for (const char* number : table.rows[row]) {
            const std::string identifier = identifierOf(number);
            const ModelIdentifier* entry = findModelIdentifier(widen(identifier));
            if (!entry) {
                unidentified.insert(number);
                continue;
            }
            ASSERT_NE(kRowFamilies[row], nullptr) << number << " in row " << row;
            EXPECT_STREQ(entry->selection, kRowFamilies[row]) << number << " in row " << row;
            listed.insert(identifier);
        }
    for (const ModelIdentifier& entry : kModelIdentifiers) {
        if (std::string(entry.selection) != "Universal") {
            EXPECT_TRUE(listed.count(entry.number)) << entry.number << " is in no family row";
        }
    }
    // The two families the identifiers do not list, and one Tolv variant the devices report
    // under a number of its own.
    std::set<std::string> expected(table.rows[0].begin(), table.rows[0].end());
    expected.insert(table.rows[1].begin(), table.rows[1].end());
    expected.insert("EX-TOLV 3555HS");
    EXPECT_EQ(unidentified, expected);
}

TEST(ModelFamilies, AProductNameBecomesItsModelNumber) {
    const struct {
        std::wstring product;
        std::wstring number;
    } cases[] = {
        {L"KESTROVA Mervale 9080", L"Mervale 9080"},
        {L"ANYTHING Mervale 9080", L"Mervale 9080"}, // the maker's prefix is only counted
        {L"PELMORA Dunmere 1145", L"Dunmere 1145"},
        {L"Zenlore Z8060", L"Z8060"},
        {L"KVTC-EXI4065", L"EX-ISTREL 4065"},
        {L"KESTROVA ", L""},
        {L"KESTROVA", L""},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modelNumberOf(c.product), c.number) << narrow(c.product);
}

} // namespace
