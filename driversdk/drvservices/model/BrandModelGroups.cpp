#include "model/BrandModelGroups.h"

#include "core/TextConv.h"
#include "model/ModelCase.h"

namespace Qvist {

// Placeholders: the groups' sizes are the brand's, the identifiers made up from the landed ones.
const std::array<BrandModelGroup, 5> kPelModelGroups = {{
    {"PEL-DUNMERE",
     {"Dunmere 1145", "Dunmere 1145C", "Dunmere 1145S", "Dunmere 1145CS", "Dunmere 1145P", "Dunmere 1145E",
      "Dunmere 1145X", "Dunmere 1145H"}},
    {"PEL-FERROW", {"Ferrow 1155", "Ferrow 1155C", "Ferrow 1155S", "Ferrow 1155CS", "Ferrow 1155P"}},
    {"PEL-MERVALE", {"Mervale 9090", "Mervale 9090C", "Mervale 9090S", "Mervale 9090CS", "Mervale 1115"}},
    {"PEL-EX-TOLV", {"EX-TOLV 3050P", "EX-TOLV 3050E", "EX-TOLV 3050X", "EX-TOLV 3050H"}},
    {"PEL-EX-ISTREL", {"EX-ISTREL 4070", "EX-ISTREL 4070C"}},
}};

const std::array<const char*, 3> kZenloreModelIdentifiers = {"Zenlore Z8060", "Zenlore Z6090",
                                                             "Zenlore Z6095"};

const BrandModelGroup* findPelModelGroup(const std::wstring& identifier) {
    const std::wstring wanted = upperAscii(identifier);
    for (const BrandModelGroup& group : kPelModelGroups)
        for (const char* entry : group.identifiers)
            if (upperAscii(widen(entry)) == wanted)
                return &group;
    return nullptr;
}

bool isZenloreModelIdentifier(const std::wstring& identifier) {
    const std::wstring wanted = upperAscii(identifier);
    for (const char* entry : kZenloreModelIdentifiers)
        if (upperAscii(widen(entry)) == wanted)
            return true;
    return false;
}

} // namespace Qvist
