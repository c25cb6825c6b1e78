// The product's model tables: the model switches against the configuration's model keys, every
// identifier in one switch row and one family, and the disabled-model lookup.
#include "model/DefaultsGroups.h"
#include "model/DevicePictureModels.h"
#include "model/DriverConfiguration.h"
#include "model/ImageQualityTicketModels.h"
#include "model/ModelEnableTable.h"
#include "model/ModelIdentifiers.h"
#include "model/PrintRates.h"

#include "core/TextConv.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Qvist;

namespace {

TEST(ModelTables, TheSwitchRowsFollowTheConfigurationsModelKeys) {
    Property config;
    DriverConfiguration configuration(config, "UNIDRV", "", true);
    std::vector<std::string> keys;
    for (const ModelEnableRow& row : modelEnableTable())
        keys.push_back(row.key);
    EXPECT_EQ(keys, configuration.getModelKeys());
    const std::vector<const char*>& generic = modelEnableTable().front().models;
    ASSERT_EQ(generic.size(), 1u);
    EXPECT_STREQ(generic.front(), "Universal");
}

TEST(ModelTables, EveryIdentifierHasOneSwitchRowAndOneFamily) {
    std::map<std::string, int> rowsOf;
    for (const ModelEnableRow& row : modelEnableTable())
        for (const char* model : row.models)
            ++rowsOf[model];
    std::set<std::string> identified;
    for (const ModelIdentifier& entry : kModelIdentifiers) {
        EXPECT_TRUE(identified.insert(entry.number).second) << entry.number << " is in two families";
        EXPECT_EQ(rowsOf[entry.number], 1) << entry.number;
    }
    for (const auto& [model, rows] : rowsOf)
        EXPECT_TRUE(identified.count(model)) << model << " has no family";
}

TEST(ModelTables, ThePrintRatesCoverEveryFamilysIdentifierAndUniversal) {
    std::set<std::string> families{"Universal"};
    for (const ModelIdentifier& entry : kModelIdentifiers)
        if (std::string(entry.selection) != "Universal")
            families.insert(entry.number);
    std::set<std::string> rated;
    for (const PrintRate& row : kPrintRates) {
        EXPECT_TRUE(rated.insert(row.modelNumber).second) << row.modelNumber << " has two rows";
        EXPECT_GE(row.pagesPerMinute, 20u) << row.modelNumber;
        EXPECT_LE(row.pagesPerMinute, 85u) << row.modelNumber;
    }
    EXPECT_EQ(rated, families);
    EXPECT_EQ(findPrintRate("Universal")->pagesPerMinute, 65u);
    EXPECT_EQ(findPrintRate("KVX"), nullptr) << "the product line's own code has no speed of its own";
    EXPECT_EQ(findPrintRate("universal"), nullptr);
}

TEST(ModelTables, LookupsCompareTheWholeTextWithCase) {
    const ModelIdentifier* found = findModelIdentifier(L"EX-TOLV 3555");
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->selection, "EX-TOLV");
    EXPECT_TRUE(found->cv3Model);
    EXPECT_EQ(findModelIdentifier(L"EX-TOLV 3555 "), nullptr);
    EXPECT_EQ(findModelIdentifier(L"ex-tolv 3555"), nullptr);
    EXPECT_EQ(findModelIdentifier(L""), nullptr);
}

TEST(ModelTables, AModelIsDisabledOnlyByItsOwnRowsSwitch) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, bool>> switches;
        const char* model;
        const char* disabledBy; // null: served
    };
    const Case cases[] = {
        {"an absent switch is off", {}, "Corlis 3045S", "orvelle.model.3045.enable"},
        {"its switch on", {{"orvelle.model.3045.enable", true}}, "Corlis 3045S", nullptr},
        {"another row's switch on",
         {{"orvelle.model.2540.enable", true}},
         "Corlis 3045S",
         "orvelle.model.3045.enable"},
        {"the generic model",
         {{"orvelle.model.universal.enable", false}},
         "Universal",
         "orvelle.model.universal.enable"},
        {"a partner's model", {}, "Zenlore Z8060", "orvelle.model.zenlore.enable"},
        {"a model of no row", {}, "Unknown 1", nullptr},
        {"a model in other letter case", {}, "corlis 3045S", nullptr},
    };
    for (const Case& c : cases) {
        Property config;
        for (const auto& [key, on] : c.switches)
            config[key] = on;
        const ModelEnableRow* row = disabledModelRow(config, c.model);
        EXPECT_EQ(row ? std::string(row->key) : std::string("served"), c.disabledBy ? c.disabledBy : "served")
            << c.name;
    }
}

// The defaults groups divide the families further; every identifier is one of the landed ones,
// in one group, and the groups hold their fixed numbers of models.
TEST(ModelTables, TheDefaultsGroupsHoldKnownIdentifiersInTheirNumbers) {
    const std::map<std::string, int> sizes = {
        {"EX-VQ", 9},           {"Corlis", 6},          {"EX-TOLV", 16}, {"EX-KELVARN", 12},
        {"Brevan", 8},          {"EX-ISTREL-HIGH", 10}, {"Hollet", 14},  {"Galwyn", 3},
        {"CV3-ISTREL-HIGH", 2}, {"EX-ISTREL-LOW", 9},   {"Mervale", 27}, {"Mervale-Low", 3},
        {"Mervale-LowLow", 2},  {"Dunmere", 11},        {"Ferrow", 7},   {"Lomaris", 2}};
    std::map<std::string, int> counted;
    std::set<std::string> seen;
    for (const DefaultsGroupEntry& entry : kDefaultsGroups) {
        EXPECT_TRUE(seen.insert(entry.number).second) << entry.number << " is in two groups";
        EXPECT_NE(findModelIdentifier(widen(entry.number)), nullptr) << entry.number;
        ++counted[entry.group];
    }
    EXPECT_EQ(counted, sizes);
    std::set<std::string> excluded;
    for (const char* number : kJobEndPjlExcluded) {
        EXPECT_TRUE(excluded.insert(number).second) << number;
        EXPECT_NE(findModelIdentifier(widen(number)), nullptr) << number;
    }
    EXPECT_TRUE(excluded.count("Universal"));
}

// The image-quality ticket lists hold known identifiers, each once, and the smoothing list holds
// the other two; the predicates take whole numbers only.
TEST(ModelTables, TheImageQualityTicketListsHoldKnownIdentifiersAndNest) {
    std::set<std::string> smoothing;
    for (const char* number : kSmoothingTicketModels) {
        EXPECT_TRUE(smoothing.insert(number).second) << number << " is listed twice";
        EXPECT_NE(findModelIdentifier(widen(number)), nullptr) << number;
    }
    for (const char* number : kDarknessTicketModels) {
        EXPECT_TRUE(smoothing.count(number)) << number;
        EXPECT_TRUE(isDarknessTicketModel(number) && isSmoothingTicketModel(number)) << number;
    }
    for (const char* number : kEcoThinLineModels) {
        EXPECT_TRUE(smoothing.count(number)) << number;
        EXPECT_TRUE(isEcoThinLineModel(number) && isSmoothingTicketModel(number)) << number;
    }
    for (const char* other : {"Ferrow 1155 ", "ferrow 1155", "Ferrow", "", "Universal"})
        EXPECT_FALSE(isDarknessTicketModel(other) || isSmoothingTicketModel(other) ||
                     isEcoThinLineModel(other))
            << '"' << other << '"';
}

TEST(ModelTables, AModelsDefaultsGroupFollowsItsRowTheCultureAndTheGenericModel) {
    struct Case {
        const wchar_t* model;
        const char* culture;
        const char* group;
    };
    const Case cases[] = {
        {L"EX-VQ 2030", "USA", "EX-VQ"},
        {L"EX-ISTREL 3560", "USA", "CV3-ISTREL-HIGH"},
        {L"Mervale 1135S", "USA", "Mervale-LowLow"},
        {L"Zenlore Z8060", "USA", "Mervale"},
        {L"EX-KELVARN 7010", "Japan", "EX-KELVARN-JP"},
        {L"EX-KELVARN 7010", "USA", "EX-KELVARN-EU-UC"},
        {L"EX-KELVARN 7010", "", "EX-KELVARN-EU-UC"},
        {L"RQX", "Japan", "RQX"},
        {L"Universal", "USA", "Universal"},
        {L"KVX", "USA", "Universal"},
        {L"ex-vq 2030", "USA", "Universal"},
        {L"", "USA", "Universal"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defaultsGroupOf(c.model, c.culture), c.group) << narrow(c.model) << " " << c.culture;
    EXPECT_TRUE(isJobEndPjlExcluded(L"Universal"));
    EXPECT_TRUE(isJobEndPjlExcluded(L"EX-VQ 2025"));
    EXPECT_FALSE(isJobEndPjlExcluded(L"Mervale 8060"));
}

// The device picture's two model lists name models that devices report, of the families whose
// rules consult them: the separators Hollet models, the third drawers EX-ISTREL models.
TEST(ModelTables, TheDevicePicturesModelListsHoldKnownIdentifiersOfTheirFamily) {
    const std::pair<const char*, std::vector<const char*>> lists[] = {
        {"Hollet", {kSeparatorModels.begin(), kSeparatorModels.end()}},
        {"EX-ISTREL", {kDrawer3Models.begin(), kDrawer3Models.end()}},
    };
    for (const auto& [family, models] : lists)
        for (const char* model : models) {
            const ModelIdentifier* entry = findModelIdentifier(widen(model));
            ASSERT_NE(entry, nullptr) << model;
            EXPECT_STREQ(entry->selection, family) << model;
        }
    EXPECT_TRUE(isSeparatorModel("Hollet 6095CS"));
    EXPECT_FALSE(isSeparatorModel("Hollet 6095P"));
    EXPECT_FALSE(isSeparatorModel("hollet 6090"));
    EXPECT_TRUE(isDrawer3Model("EX-ISTREL 3560C"));
    EXPECT_FALSE(isDrawer3Model("EX-ISTREL 3560S"));
}

} // namespace
