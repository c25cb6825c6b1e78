// The driver model identifiers of the partner brands, by which the add-printer search tells a
// brand's printers from the maker's: the "PEL" brand's identifiers in five groups, one per
// "PEL" model family, and the "Zenlore" brand's three. Every identifier is one of
// kModelIdentifiers; a brand's family code is its prefix and the family code of the
// identifier's "ModelSelection". Placeholder product data in the shape of the brands' tables.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace Qvist {

struct BrandModelGroup {
    const char* family; // the brand's model-family code, such as "PEL-DUNMERE"
    std::vector<const char*> identifiers;
};

extern const std::array<BrandModelGroup, 5> kPelModelGroups;
extern const std::array<const char*, 3> kZenloreModelIdentifiers;

// The "PEL" group whose identifiers hold `identifier`, compared without letter case (a to z);
// null for one of no group.
const BrandModelGroup* findPelModelGroup(const std::wstring& identifier);
// Whether `identifier` is one of the "Zenlore" identifiers, compared as above.
bool isZenloreModelIdentifier(const std::wstring& identifier);

} // namespace Qvist
