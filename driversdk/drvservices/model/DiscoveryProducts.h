// The product table of network discovery: which model family a found device's product name
// belongs to, tried group by group in order, each group applying to printers of some brands
// only; the 26 families with the discovery setting that searches each; and the brand's own
// three models, one of them a colour model.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace Qvist {

// Whose printers a group applies to: any, the maker's own (neither "PEL" nor "Zenlore"),
// "PEL", "Zenlore".
enum class DiscoveryBrand { kAny, kMakersOwn, kPel, kZenlore };
// Whose names a group lists: the maker's (its family prefix, blank or underscore form, then
// the model number), the partner's (its prefix, then the model) or the brand's.
enum class DiscoveryRows { kMaker, kPartner, kBrand };

struct DiscoveryProductGroup {
    const char* family;
    DiscoveryRows rows;
    DiscoveryBrand brand;
    std::vector<const char*> models;
};

struct DiscoveryFamily {
    const char* code;
    const char* searchFlag;
};

struct BrandModel {
    const char* product; // exactly as the device reports it
    bool colour;
};

// The groups in the order they are tried.
const std::vector<DiscoveryProductGroup>& discoveryProductGroups();
// The group's product names in capitals, as products are compared.
std::vector<std::string> productNamesOf(const DiscoveryProductGroup& group);
// The families discovery can search, each with its setting.
extern const std::array<DiscoveryFamily, 26> kDiscoveryFamilies;
// The maker's family prefix its products start with ("KESTROVA VELORA").
std::string discoveryFamilyPrefix();
extern const std::array<BrandModel, 3> kDiscoveryBrandModels;

} // namespace Qvist
