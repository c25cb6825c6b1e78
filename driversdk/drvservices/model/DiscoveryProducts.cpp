#include "model/DiscoveryProducts.h"

#include "model/ModelCase.h"
#include "model/ModelFamilies.h"

#include <algorithm>

namespace Qvist {

namespace {

using enum DiscoveryBrand;
using enum DiscoveryRows;

// The maker's product family, written after the maker's prefix in both forms.
const char kMakerFamily[] = "VELORA";

} // namespace

const std::vector<DiscoveryProductGroup>& discoveryProductGroups() {
    static const std::vector<DiscoveryProductGroup> groups{
        {"EX-VQ", kMaker, kAny, {"2025", "2030C"}},
        {"EX-TOLV", kMaker, kMakersOwn, {"3050", "3555C"}},
        {"EX-TOLV", kPartner, kPel, {"3050P", "3555P"}},
        {"EX-KELVARN", kMaker, kAny, {"4045", "4050C"}},
        {"EX-ISTREL", kMaker, kMakersOwn, {"3560", "4560C"}},
        {"ECO-ISTREL", kMaker, kMakersOwn, {"3565E", "4565E"}},
        {"EX-ISTREL", kPartner, kPel, {"3560P"}},
        {"MERVALE2", kMaker, kMakersOwn, {"5052", "5552C"}},
        {"MERVALE3", kMaker, kMakersOwn, {"5053", "5553C"}},
        {"MERVALE", kMaker, kMakersOwn, {"5051", "5551C"}},
        {"MERVALE2", kPartner, kPel, {"5052P"}},
        {"MERVALE", kPartner, kPel, {"5051P"}},
        {"DUNMERE", kMaker, kMakersOwn, {"1145", "1145C"}},
        {"DUNMERE", kPartner, kPel, {"1145P"}},
        {"FERROW", kMaker, kMakersOwn, {"1155", "1155C"}},
        {"FERROW", kPartner, kPel, {"1155P"}},
        {"Corlis1", kMaker, kMakersOwn, {"2540"}},
        {"Corlis2", kMaker, kMakersOwn, {"3045C"}},
        {"EX-VQ2", kMaker, kMakersOwn, {"2035", "2035C"}},
        {"EX-KELVARN2", kMaker, kMakersOwn, {"4055C"}},
        {"Brevan1", kMaker, kMakersOwn, {"2820"}},
        {"Brevan2", kMaker, kMakersOwn, {"3220C"}},
        {"Galwyn", kMaker, kMakersOwn, {"6520C", "7520C"}},
        {"Hollet1", kMaker, kMakersOwn, {"4520", "4020"}},
        {"Hollet2", kMaker, kMakersOwn, {"5020C"}},
        {"EX-ISTREL2", kMaker, kMakersOwn, {"5560C"}},
        {"ECO-ISTREL2", kMaker, kMakersOwn, {"5565E"}},
        {"MERVALE3", kBrand, kZenlore, {"3525", "2530"}},
        {"Hollet2", kBrand, kZenlore, {"4540"}},
        {"VQ", kMaker, kAny, {"2020"}},
        {"TOLV", kMaker, kAny, {"3030"}},
        {"KELVARN", kMaker, kAny, {"4040"}},
        {"ISTREL", kMaker, kAny, {"3535"}},
        {"LOMARIS", kMaker, kAny, {"6060C"}},
    };
    return groups;
}

std::string discoveryFamilyPrefix() {
    return upperAscii(modelFamilyTable().makerPrefix) + kMakerFamily;
}

std::vector<std::string> productNamesOf(const DiscoveryProductGroup& group) {
    const ModelFamilyTable& prefixes = modelFamilyTable();
    std::vector<std::string> names;
    for (const char* model : group.models) {
        switch (group.rows) {
        case kMaker: {
            const std::string blank = discoveryFamilyPrefix();
            std::string underscore = blank;
            std::replace(underscore.begin(), underscore.end(), ' ', '_');
            names.push_back(blank + model);
            names.push_back(underscore + model);
            break;
        }
        case kPartner:
            names.push_back(upperAscii(prefixes.partnerPrefix) + model);
            break;
        case kBrand:
            names.push_back(upperAscii(prefixes.brandPrefix) + model);
            break;
        }
    }
    return names;
}

const std::array<DiscoveryFamily, 26> kDiscoveryFamilies{{
    {"VQ", "VqSearch"},
    {"TOLV", "TolvSearch"},
    {"ISTREL", "IstrelSearch"},
    {"KELVARN", "KelvarnSearch"},
    {"EX-VQ", "ExVqSearch"},
    {"EX-TOLV", "ExTolvSearch"},
    {"EX-KELVARN", "ExKelvarnSearch"},
    {"EX-ISTREL", "ExIstrelSearch"},
    {"MERVALE3", "Mervale3"},
    {"MERVALE2", "Mervale2"},
    {"MERVALE", "Mervale"},
    {"DUNMERE", "Dunmere"},
    {"FERROW", "Ferrow"},
    {"Corlis2", "Corlis2"},
    {"Corlis1", "Corlis1"},
    {"EX-VQ2", "ExVQ2"},
    {"Brevan2", "Brevan2"},
    {"Brevan1", "Brevan1"},
    {"EX-KELVARN2", "ExKelvarn2"},
    {"Hollet2", "Hollet2"},
    {"Galwyn", "Galwyn"},
    {"Hollet1", "Hollet1"},
    {"EX-ISTREL2", "ExIstrel2"},
    {"ECO-ISTREL", "EcoIstrel"},
    {"ECO-ISTREL2", "EcoIstrel2"},
    {"LOMARIS", "Lomaris"},
}};

const std::array<BrandModel, 3> kDiscoveryBrandModels{{
    {"Zenlore 3525", true},
    {"Zenlore 2530", false},
    {"Zenlore 4540", false},
}};

} // namespace Qvist
