// The product tables of the add-printer search and the family driver names: every row stands on
// the landed model identifiers and reported products.
#include "model/BrandModelGroups.h"
#include "model/DeviceModels.h"
#include "model/FamilyDriverNames.h"
#include "model/ModelCase.h"
#include "model/ModelIdentifiers.h"
#include "model/PelSpeeds.h"
#include "model/ResolutionExceptions.h"

#include "core/TextConv.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace Qvist;

namespace {

// The reported products of an identifier.
std::set<std::string> productsOf(const std::string& identifier) {
    std::set<std::string> products;
    for (const DeviceModel& row : kDeviceModels)
        if (identifier == row.identifier)
            products.insert(row.product);
    return products;
}

TEST(BrandModelGroups, HoldLandedIdentifiersOfTheGroupsFamilyEachOnce) {
    const std::map<std::string, size_t> sizes{
        {"PEL-DUNMERE", 8}, {"PEL-FERROW", 5}, {"PEL-MERVALE", 5}, {"PEL-EX-TOLV", 4}, {"PEL-EX-ISTREL", 2}};
    std::set<std::string> seen;
    for (const BrandModelGroup& group : kPelModelGroups) {
        EXPECT_EQ(group.identifiers.size(), sizes.at(group.family)) << group.family;
        for (const char* identifier : group.identifiers) {
            const ModelIdentifier* entry = findModelIdentifier(widen(identifier));
            ASSERT_NE(entry, nullptr) << identifier;
            EXPECT_EQ("PEL-" + upperAscii(std::string(entry->selection)), group.family) << identifier;
            EXPECT_TRUE(seen.insert(identifier).second) << identifier << " twice";
            EXPECT_EQ(findPelModelGroup(widen(upperAscii(std::string(identifier)))), &group);
        }
    }
    for (const char* identifier : kZenloreModelIdentifiers) {
        ASSERT_NE(findModelIdentifier(widen(identifier)), nullptr) << identifier;
        EXPECT_TRUE(seen.insert(identifier).second) << identifier << " twice";
        EXPECT_TRUE(isZenloreModelIdentifier(widen(upperAscii(std::string(identifier)))));
    }
    EXPECT_EQ(findPelModelGroup(L"EX-VQ 2025"), nullptr);
    EXPECT_FALSE(isZenloreModelIdentifier(L"Zenlore"));
}

TEST(PelSpeeds, GiveEveryProductOfTheBrandsGroupsTwoDigits) {
    std::set<std::string> expected;
    for (const BrandModelGroup& group : kPelModelGroups)
        for (const char* identifier : group.identifiers)
            for (const std::string& product : productsOf(identifier))
                expected.insert(upperAscii(product));
    std::set<std::string> rows;
    for (const PelSpeed& row : kPelSpeeds) {
        rows.insert(row.product);
        const std::string speed = row.speed;
        EXPECT_TRUE(speed.size() == 2 && isdigit(speed[0]) && isdigit(speed[1])) << row.product;
    }
    EXPECT_EQ(rows, expected);
    EXPECT_STREQ(findPelSpeed(L"pelmora Dunmere 1145"), "45");
    EXPECT_EQ(findPelSpeed(L"PELMORA DUNMERE 1145Z"), nullptr);
}

TEST(ResolutionExceptions, AreMervaleProductsComparedExactly) {
    for (const char* product : kResolutionExceptions) {
        const DeviceModel* row = findDeviceModel(widen(product));
        ASSERT_NE(row, nullptr) << product;
        EXPECT_STREQ(findModelIdentifier(widen(row->identifier))->selection, "Mervale");
        EXPECT_TRUE(isResolutionException(widen(product)));
        EXPECT_FALSE(isResolutionException(widen(upperAscii(std::string(product)))));
    }
}

TEST(FamilyDriverNames, ThePelFragmentsAreTheBrandsModelNames) {
    std::set<std::wstring> identifiers;
    for (const BrandModelGroup& group : kPelModelGroups)
        for (const char* identifier : group.identifiers)
            identifiers.insert(widen(identifier));
    EXPECT_EQ(std::set<std::wstring>(kPelDriverFragments.begin(), kPelDriverFragments.end()), identifiers);
    const std::pair<const char*, const wchar_t*> brands[] = {{"xDRL", kMultiStationDriverName},
                                                             {"Zenlore", kZenloreUniversalDriverName},
                                                             {"WQZ", kMakerFamilyDriverName},
                                                             {"PEL", L""},
                                                             {"", L""}};
    for (const auto& [brand, name] : brands)
        EXPECT_EQ(familyDriverName(brand), name) << brand;
}

TEST(ModelCase, UpperCasesTheLettersAToZOnly) {
    EXPECT_EQ(upperAscii(std::string("ex-vq 2025c")), "EX-VQ 2025C");
    EXPECT_EQ(upperAscii(std::wstring(L"\u00e9t\u00e9 z")), L"\u00e9T\u00e9 Z");
}

} // namespace
