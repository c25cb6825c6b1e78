/*
 * Turns stored print settings into display text and offers small text helpers beside it. A
 * length's name picks its group, the group picks the unit setting, and the unit decides scale and
 * decimals. Numbers are read and written independently of the user's locale, so the decimal mark
 * is a point.
 */
#include "commonleftbox/DlgPrintJobSettings.h"

#include "core/ShipmentCulture.h"
#include "properties/SettingText.h"

#include <charconv>
#include <iomanip>
#include <locale>
#include <sstream>

namespace Qvist {

namespace {

// Which unit setting a length follows, the token in it that stands for the region's unit, the
// inch decimals, and whether it is a margin (limited in millimetres).
struct LengthGroup {
    const char* unitSetting;
    // Compared whole, and the spelling differs between settings: "RegionUnits" for tab paper,
    // "RegionUnit" for the others.
    const char* regionalToken;
    int inchDecimals;
    bool margin;
};

const LengthGroup kMargins{"CustomMarginUnit", "RegionUnit", 2, true};
const LengthGroup kTabPaper{"TabPaperUnits", "RegionUnits", 3, false};
const LengthGroup kInsertTabPaper{"InsertTabPaperUnits", "RegionUnit", 3, false};
// Has no unit setting, so the region's unit applies; the null token is never compared, since
// formatLength tests unitSetting first.
const LengthGroup kOther{nullptr, nullptr, 3, false};

const LengthGroup& groupOf(const std::string& name) {
    static const char* const margins[] = {"CustomMarginLeft",   "CustomMarginRight", "CustomMarginTop",
                                          "CustomMarginBottom", "GutterOffset",      "ImageShiftHorizontal",
                                          "ImageShiftVertical"};
    for (const char* margin : margins)
        if (name == margin)
            return kMargins;
    if (name == "TabPaperExtension" || name == "TabPaperShift")
        return kTabPaper;
    if (name == "InsertTabPaperExtension" || name == "InsertTabPaperShift")
        return kInsertTabPaper;
    return kOther;
}

// The number the text starts with after white space; 0 when it starts with none.
float leadingNumber(const std::string& text) {
    size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string::npos)
        return 0;
    // std::from_chars accepts neither leading white space nor a plus sign, so both are skipped by
    // hand.
    if (text[start] == '+')
        ++start;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // A number out of range also gives 0; text after the number is ignored, so "12.5 mm" gives
    // 12.5.
    return error == std::errc() ? value : 0;
}

std::string fixed(float value, int decimals, const char* unit) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(decimals) << value << unit;
    return out.str();
}

} // namespace

DlgPrintJobSettings::DlgPrintJobSettings(UIHost& host, SmartPtr<XUL::GUI> owner)
    : SubDialogHelper(L"dlg_settings", host, owner, L"base") {}

DlgPrintJobSettings::~DlgPrintJobSettings() = default;

std::string DlgPrintJobSettings::formatLength(const std::string& name) {
    float micrometres = leadingNumber(settingText(getModel()->getValue(name)));
    const LengthGroup& group = groupOf(name);
    std::string unit = resolvedRegionUnit();
    if (group.unitSetting) {
        unit = settingText(getModel()->getValue(group.unitSetting));
        if (unit == group.regionalToken)
            unit = resolvedRegionUnit();
    }
    // Two spellings mean millimetres; any other unit, an empty one included, is shown in inches.
    if (unit == "MM" || unit == "MilliMeter") {
        // A margin of 150000 is shown as "100.0 mm"; there is no lower limit.
        if (group.margin && micrometres > 100000)
            micrometres = 100000;
        return fixed(micrometres / 1000, 1, " mm");
    }
    return fixed(micrometres / 25400, group.inchDecimals, " inch");
}

std::string DlgPrintJobSettings::maskDepartmentCode(const std::string& code) {
    if (!settingIs(getModel()->getValue("chk_deptmask"), "True"))
        return code;
    std::string masked;
    for (unsigned char c : code)
        if ((c & 0xC0) != 0x80) // one per character, not per byte of one
            masked += '*';
    return masked;
}

// Throws std::ios_base::failure when the text starts with no number or the number does not fit an
// int. Trailing text is ignored: "12ab" gives 12.
int DlgPrintJobSettings::parseInteger(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in.exceptions(std::ios_base::failbit | std::ios_base::badbit);
    int value = 0;
    in >> value;
    return value;
}

// Changes the caller's string in place and returns it. Only ASCII letters change, so the bytes of
// longer UTF-8 characters stay intact.
std::string& DlgPrintJobSettings::toUpper(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace Qvist
