#include "model/FamilyDriverNames.h"

namespace Qvist {

const wchar_t* const kMultiStationDriverName = L"Corvane Multi Station";
const wchar_t* const kZenloreUniversalDriverName = L"Zenlore Universal";
const wchar_t* const kMakerFamilyDriverName = L"KESTROVA Universal";

// The model names of the brand's products (model/BrandModelGroups), as its driver names carry them.
const std::array<const wchar_t*, 24> kPelDriverFragments = {
    L"Dunmere 1145",  L"Dunmere 1145C",  L"Dunmere 1145S",  L"Dunmere 1145CS",  L"Dunmere 1145P",
    L"Dunmere 1145E", L"Dunmere 1145X",  L"Dunmere 1145H",  L"Ferrow 1155",     L"Ferrow 1155C",
    L"Ferrow 1155S",  L"Ferrow 1155CS",  L"Ferrow 1155P",   L"Mervale 9090",    L"Mervale 9090C",
    L"Mervale 9090S", L"Mervale 9090CS", L"Mervale 1115",   L"EX-TOLV 3050P",   L"EX-TOLV 3050E",
    L"EX-TOLV 3050X", L"EX-TOLV 3050H",  L"EX-ISTREL 4070", L"EX-ISTREL 4070C",
};

std::wstring familyDriverName(const std::string& brand) {
    if (brand == "xDRL")
        return kMultiStationDriverName;
    if (brand == "Zenlore")
        return kZenloreUniversalDriverName;
    if (brand == "WQZ")
        return kMakerFamilyDriverName;
    return L"";
}

} // namespace Qvist
