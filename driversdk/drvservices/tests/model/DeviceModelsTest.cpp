// The model table of the device's products: in step with the model identifiers and with the
// model-family table a product name is sorted by.
#include "model/DeviceModels.h"
#include "model/ModelFamilies.h"
#include "model/ModelIdentifiers.h"

#include "core/TextConv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

using namespace Qvist;

namespace {

TEST(DeviceModels, IdentifySeparateProductsAsTheModelIdentifiers) {
    std::set<std::string> products;
    std::set<std::string> identifiers;
    std::map<std::string, int> rowsPerFamily;
    for (const DeviceModel& row : kDeviceModels) {
        EXPECT_TRUE(products.insert(row.product).second) << row.product << " twice";
        identifiers.insert(row.identifier);
        const ModelIdentifier* identifier = findModelIdentifier(widen(row.identifier));
        ASSERT_NE(identifier, nullptr) << row.identifier;
        ++rowsPerFamily[identifier->selection];
    }
    std::set<std::string> known;
    for (const ModelIdentifier& entry : kModelIdentifiers)
        if (std::string(entry.selection) != "Universal")
            known.insert(entry.number);
    EXPECT_EQ(identifiers, known);
    const std::map<std::string, int> counts{
        {"EX-VQ", 9},    {"EX-TOLV", 16}, {"EX-KELVARN", 12}, {"EX-ISTREL", 21},
        {"Mervale", 32}, {"Dunmere", 11}, {"Ferrow", 7},      {"Brevan", 8},
        {"Hollet", 14},  {"Galwyn", 3},   {"Corlis", 6},      {"Lomaris", 2},
    };
    EXPECT_EQ(rowsPerFamily, counts);
}

TEST(DeviceModels, EveryProductNameSortsIntoItsModelFamily) {
    const ModelFamilyTable& families = modelFamilyTable();
    for (const DeviceModel& row : kDeviceModels) {
        const std::string number = narrow(modelNumberOf(widen(row.product)));
        // The brand's models are identified with the brand's name before their number.
        EXPECT_TRUE(number == row.identifier || families.brandPrefix + number == row.identifier)
            << row.product << " gives " << number;
        const bool sorted = std::any_of(families.rows.begin(), families.rows.end(), [&](const auto& numbers) {
            return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
        });
        EXPECT_TRUE(sorted) << row.product << " is in no model family";
    }
}

TEST(DeviceModels, TheHardDiskListsAreMervaleProductsOfTheTable) {
    std::set<std::string> listed;
    for (const auto* list : {&kOptionalHarddiskProducts, &kHarddisklessProducts})
        for (const char* product : *list) {
            EXPECT_TRUE(listed.insert(product).second) << product << " on both lists";
            const DeviceModel* row = findDeviceModel(widen(product));
            ASSERT_NE(row, nullptr) << product;
            EXPECT_STREQ(findModelIdentifier(widen(row->identifier))->selection, "Mervale") << product;
        }
    EXPECT_EQ(findDeviceModel(L"KESTROVA Mervale 8060 "), nullptr) << "whole texts only";
}

} // namespace
