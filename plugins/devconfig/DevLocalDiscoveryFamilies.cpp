// DevLocalDiscovery's model families: which family a found product belongs to on this brand's
// printer, and whether the discovery settings search it.
#include "DevLocalDiscovery.h"

#include "core/TextConv.h"
#include "model/DiscoveryProducts.h"
#include "properties/SettingText.h"

#include <algorithm>
#include <utility>

namespace Qvist {

namespace {

bool brandApplies(DiscoveryBrand condition, const std::wstring& brand) {
    switch (condition) {
    case DiscoveryBrand::kAny:
        return true;
    case DiscoveryBrand::kMakersOwn:
        return brand != L"PEL" && brand != L"Zenlore";
    case DiscoveryBrand::kPel:
        return brand == L"PEL";
    case DiscoveryBrand::kZenlore:
        return brand == L"Zenlore";
    }
    return false;
}

} // namespace

std::wstring DevLocalDiscovery::familyOfProduct(const std::wstring& product) {
    std::string capitals = narrow(product);
    for (char& c : capitals)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const std::wstring brand = modelText("Product");
    for (const DiscoveryProductGroup& group : discoveryProductGroups()) {
        if (!brandApplies(group.brand, brand))
            continue;
        const std::vector<std::string> names = productNamesOf(group);
        if (std::find(names.begin(), names.end(), capitals) != names.end())
            return widen(group.family);
    }
    return capitals == "UNIVERSAL" ? L"UNIVERSAL" : L"UNKNOWN";
}

bool DevLocalDiscovery::isFamilySearched(const std::wstring& product) {
    const std::string family = narrow(familyOfProduct(product));
    for (const DiscoveryFamily& known : kDiscoveryFamilies)
        if (family == known.code)
            return settingIs(std::as_const(m_discoverySettings)[known.searchFlag], "true");
    return false;
}

} // namespace Qvist
