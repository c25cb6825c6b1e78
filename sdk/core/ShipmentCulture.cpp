#include "core/ShipmentCulture.h"

#include <windows.h>

#include <cwchar>

namespace Qvist {

std::string getShipmentCulture() {
    wchar_t text[16] = {};
    GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_ILANGUAGE, text, 16);
    unsigned language = static_cast<unsigned>(std::wcstoul(text, nullptr, 16)) & 0xFFFF;
    unsigned primary = language & 0x3FF;
    unsigned sub = language >> 10;
    if (primary == 0x11 && sub == 1)
        return "Japan";
    if ((primary == 0x09 && (sub == 1 || sub == 4)) || (primary == 0x0C && sub == 3))
        return "USA";
    return "International";
}

bool isNorthAmericanShipment() {
    return getShipmentCulture() == "USA";
}

const char* resolvedRegionUnit() {
    return isNorthAmericanShipment() ? "INCH" : "MM";
}

bool isJapaneseShipment() {
    return getShipmentCulture() == "Japan";
}

} // namespace Qvist
