// The recognition rules of the add-printer search: pure functions of a device's answers and the
// configured driver's model values.
#include "PrinterObjects.h"
#include "PrintersListData.h"

#include "core/TextConv.h"
#include "model/BrandModelGroups.h"
#include "model/DeviceModels.h"
#include "model/ModelCase.h"
#include "model/ModelIdentifiers.h"
#include "model/PelSpeeds.h"
#include "model/ResolutionExceptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace Qvist {

namespace {

// A marker that must stay out of the family lists below, since those lists decide which devices
// are accepted. getTableSpeed() also returns it for a product without a speed.
const wchar_t kUnknownFamily[] = L"UNKNOWN";
// Compared with upper-cased model numbers and selections, so it must itself be in upper case.
const wchar_t kUniversal[] = L"UNIVERSAL";
const wchar_t kYes[] = L"$IDS_YES;";
const wchar_t kNo[] = L"$IDS_NO;";

// The maker's model families.
const std::array<const wchar_t*, 16> kMakerFamilies = {
    L"EX-VQ",   L"Corlis",  L"EX-TOLV", L"EX-ISTREL", L"Hollet", L"Galwyn", L"EX-KELVARN", L"Brevan",
    L"MERVALE", L"DUNMERE", L"FERROW",  L"VQ",        L"TOLV",   L"ISTREL", L"KELVARN",    L"LOMARIS"};
const std::array<const wchar_t*, 5> kPelFamilies = {L"PEL-DUNMERE", L"PEL-FERROW", L"PEL-MERVALE",
                                                    L"PEL-EX-TOLV", L"PEL-EX-ISTREL"};
// Each entry is "ZENLORE-" followed by a family spelt exactly as in kMakerFamilies, because
// familyOfIdentifier() joins the two and the comparison respects letter case.
const std::array<const wchar_t*, 2> kZenloreFamilies = {L"ZENLORE-MERVALE", L"ZENLORE-Hollet"};

template <size_t N> bool isOneOf(const std::wstring& text, const std::array<const wchar_t*, N>& texts) {
    // `text` is a std::wstring, so this compares characters and not pointers, and letter case
    // counts.
    return std::any_of(texts.begin(), texts.end(), [&](const wchar_t* entry) { return text == entry; });
}

// The maker's family code a "ModelSelection" value names (letter case aside).
std::wstring makerFamilyOf(const char* selection) {
    const std::wstring wanted = upperAscii(widen(selection));
    if (wanted == kUniversal)
        return kUniversal;
    // The table's spelling is returned, not that of the selection: "CORLIS" gives "Corlis". Later
    // comparisons are exact and depend on this one spelling.
    for (const wchar_t* family : kMakerFamilies)
        if (upperAscii(std::wstring(family)) == wanted)
            return family;
    return kUnknownFamily;
}

// The family code of a driver model identifier: the brand's group, else the maker's family.
std::wstring familyOfIdentifier(const ModelIdentifier& entry) {
    const std::wstring identifier = widen(entry.number);
    if (const BrandModelGroup* group = findPelModelGroup(identifier))
        return widen(group->family);
    // A selection that names no family gives "ZENLORE-UNKNOWN" here. It differs from
    // kUnknownFamily but is in no family list, so isOneOf() refuses it as well.
    if (isZenloreModelIdentifier(identifier))
        return L"ZENLORE-" + makerFamilyOf(entry.selection);
    return makerFamilyOf(entry.selection);
}

// Each reported product in upper case with its family code, then "UNIVERSAL".
const std::vector<std::pair<std::wstring, std::wstring>>& familyTable() {
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    // The language lets one thread build a local static while others wait, which matters because
    // searches run on their own threads.
    static const std::vector<std::pair<std::wstring, std::wstring>> table = [] {
        std::vector<std::pair<std::wstring, std::wstring>> rows;
        for (const DeviceModel& product : kDeviceModels)
            if (const ModelIdentifier* entry = findModelIdentifier(widen(product.identifier)))
                rows.emplace_back(upperAscii(widen(product.product)), familyOfIdentifier(*entry));
        // Lets a device that reports "Universal" as its model get the family "UNIVERSAL", which
        // isSupportedModel() accepts for a universal driver of the brands "WQZ" and "xDRL".
        rows.emplace_back(kUniversal, kUniversal);
        return rows;
    }();
    return table;
}

// Whether the upper-case model number is one of the maker's own identifiers.
bool isMakerModelNumber(const std::wstring& modelNumber) {
    for (const ModelIdentifier& entry : kModelIdentifiers) {
        const std::wstring identifier = widen(entry.number);
        // The first entry with this number decides, and later ones are not looked at. A selection
        // that names no family still counts as the maker's own; a universal one, a PEL group or a
        // Zenlore identifier does not.
        if (upperAscii(identifier) == modelNumber)
            return makerFamilyOf(entry.selection) != kUniversal && !findPelModelGroup(identifier) &&
                   !isZenloreModelIdentifier(identifier);
    }
    return false;
}

// The two characters after the last `prefix` in `model`; empty when it has none.
std::wstring afterLast(const std::wstring& model, const std::wstring& prefix) {
    const size_t at = model.rfind(prefix);
    // The start is at most the length of `model`, so substr() cannot throw, but it may return
    // fewer than two characters. With the prefix "Velora", "Velora455C" gives "45" and "Velora4"
    // gives "4".
    return at == std::wstring::npos ? std::wstring() : model.substr(at + prefix.size(), 2);
}

bool endsWith(const std::wstring& text, const std::wstring& end) {
    // The sizes are compared first because the unsigned subtraction would wrap round for a text
    // shorter than `end`.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The paper text ids by tray code; a rotated code has the text of the families that feed the
// paper the other way round second.
struct PaperText {
    const wchar_t* text;
    const wchar_t* other = nullptr;
};
// The position is the tray code, so no entry may be moved or removed; null texts hold the places
// of codes without a paper. Code 10 gives "$IDS_CMBPS_CONFIG_A4_R;", or "$IDS_CMBPS_A4;" for the
// families in kOtherWayFamilies, and code 11 gives "$IDS_CMBPS_A4;" for every family.
const std::array<PaperText, 33> kPaperTexts = {{
    {nullptr},
    {L"$IDS_CMBPTD_CUST;"},
    {nullptr},
    {L"$IDS_CMBPS_LEDGER;"},
    {L"$IDS_CMBPS_LEGAL;"},
    {L"$IDS_CMBPS_CONFIG_LT_R;", L"$IDS_CMBPS_LT;"},
    {L"$IDS_CMBPS_LT;"},
    {L"$IDS_CMBPS_COMPUTER;"},
    {L"$IDS_CMBPS_STATEMENT;"},
    {L"$IDS_CMBPS_A3;"},
    {L"$IDS_CMBPS_CONFIG_A4_R;", L"$IDS_CMBPS_A4;"},
    {L"$IDS_CMBPS_A4;"},
    {L"$IDS_CMBPS_A5;"},
    {L"$IDS_CMBPS_B4;"},
    {L"$IDS_CMBPS_CONFIG_B5_R;", L"$IDS_CMBPS_B5;"},
    {L"$IDS_CMBPS_B5;"},
    {L"$IDS_CMBPS_FOLIO;"},
    {L"$IDS_CMBPS_3INCH_LG;"},
    {L"$IDS_CMBPS_8PT5_INCH_SQ;"},
    {L"$IDS_CMBPS_A6;"},
    {L"$IDS_CMBPS_8K;"},
    {L"$IDS_CMBPS_CONFIG_16K_R;", L"$IDS_CMBPS_16K;"},
    {L"$IDS_CMBPS_16K;"},
    {L"Banner"},
    {nullptr},
    {L"$IDS_CMBPS_JPOST_CARD;"},
    {L"$IDS_CMBPS_A3WIDE;"},
    {L"$IDS_CMBPS_LDWIDE;"},
    {L"$IDS_CMPPS_320X450;"},
    {L"$IDS_CMPPS_320X460;"},
    {L"$IDS_CMPPS_13X19;"},
    {L"$IDS_CMBPS_135INCH_LG;"},
    {L"$IDS_CMBPS_EXECUTIVE;"},
}};
// Families are compared whole, so "PEL-DUNMERE" needs its own entry beside "DUNMERE".
const std::array<const wchar_t*, 5> kOtherWayFamilies = {L"DUNMERE", L"FERROW", L"PEL-DUNMERE", L"PEL-FERROW",
                                                         L"LOMARIS"};

// The families that print at the higher resolution under PostScript.
const std::array<const wchar_t*, 10> kHighResolutionFamilies = {L"EX-ISTREL", L"Galwyn", L"EX-VQ", L"Corlis",
                                                                L"DUNMERE",   L"FERROW", L"VQ",    L"LOMARIS",
                                                                L"Brevan",    L"Hollet"};

} // namespace

std::wstring PrintersListData::getModelFamily(const std::wstring& model) {
    // Both sides are upper-cased, so the letter case of the reported name does not matter. If two
    // rows have the same product, the first one wins.
    const std::wstring wanted = upperAscii(model);
    for (const auto& [product, family] : familyTable())
        if (product == wanted)
            return family;
    return kUnknownFamily;
}

// A driver with a model number of its own is judged by that number and `brand` is ignored; for
// "UNIVERSAL" only the brand decides. The number must arrive in upper case, as
// RecognitionInputs::take() makes it.
bool PrintersListData::isSupportedModel(const std::wstring& model, const std::wstring& modelNumber,
                                        const std::string& brand) {
    const std::wstring family = getModelFamily(model);
    if (modelNumber != kUniversal) {
        if (family == kUnknownFamily)
            return false;
        // The strictness differs by kind of driver. One of the maker's own numbers suits a device
        // of any maker family, so a Corlis driver takes a DUNMERE device. A PEL number needs
        // exactly its group's family, and a Zenlore number takes either Zenlore family.
        if (isMakerModelNumber(modelNumber))
            return isOneOf(family, kMakerFamilies);
        if (const BrandModelGroup* group = findPelModelGroup(modelNumber))
            return family == widen(group->family);
        if (isZenloreModelIdentifier(modelNumber))
            return isOneOf(family, kZenloreFamilies);
        return false;
    }
    // Only this branch accepts the family "UNIVERSAL" by name. A brand that none of these tests
    // knows, an empty one included, suits no device.
    if (brand == "WQZ" || brand == "xDRL")
        return isOneOf(family, kMakerFamilies) || family == kUniversal;
    if (brand == "PEL")
        return isOneOf(family, kPelFamilies);
    if (brand == "Zenlore")
        return isOneOf(family, kZenloreFamilies);
    return false;
}

std::wstring PrintersListData::getTableSpeed(const std::wstring& model) {
    // The name is passed as the device reported it, without the upper-casing that getModelFamily()
    // does.
    const char* speed = findPelSpeed(model);
    return speed ? widen(speed) : std::wstring(kUnknownFamily);
}

std::wstring PrintersListData::getPaperTextId(const std::wstring& value, const std::wstring& family) {
    const std::string digits = narrow(value);
    unsigned code = 0;
    const char* end = digits.data() + digits.size();
    const auto [at, error] = std::from_chars(digits.data(), end, code);
    // The whole text must be one number that fits and lies in the table: "11" passes, while "11 ",
    // "-1", "33" and the "Unknown" of findValueText() do not. The range test must stand before the
    // table is indexed.
    if (digits.empty() || error != std::errc() || at != end || code >= kPaperTexts.size() ||
        !kPaperTexts[code].text)
        return L"unknown";
    const PaperText& paper = kPaperTexts[code];
    return paper.other && isOneOf(family, kOtherWayFamilies) ? paper.other : paper.text;
}

std::wstring PrintersListData::speedText(const std::wstring& model, const std::string& brand) {
    // Stays empty for a brand not tested below or a model without the prefix, and the result is
    // then " ppm" alone. With brand "WQZ", "Velora455C" gives "45 ppm".
    std::wstring speed;
    if (brand == "WQZ" || brand == "xDRL")
        speed = afterLast(model, L"Velora");
    else if (brand == "Zenlore")
        speed = afterLast(model, L"Zenlore ");
    else if (brand == "PEL")
        speed = getTableSpeed(model);
    return speed + L" ppm";
}

std::wstring PrintersListData::statusText(const std::wstring& value) {
    static const std::array<const wchar_t*, 5> kWords = {L"Other", L"Unknown", L"Idle", L"Printing",
                                                         L"Warming"};
    // The values count from 1 and the array from 0, so "4" picks entry 3, "Printing". Every other
    // text gives "Error", including "12", an empty one and the "Unknown" of a response without the
    // object.
    if (value.size() == 1 && value[0] >= L'1' && value[0] <= L'5')
        return kWords[value[0] - L'1'];
    return L"Error";
}

std::wstring PrintersListData::duplexText(const std::wstring& value) {
    // Every value but "3" means no, including a text that is not a number.
    return value == L"3" ? kYes : kNo;
}

std::wstring PrintersListData::stapleText(const std::wstring& value) {
    static const std::array<const wchar_t*, 6> kStapling = {L"3", L"4", L"6", L"7", L"8", L"9"};
    return isOneOf(value, kStapling) ? kYes : kNo;
}

std::wstring PrintersListData::resolutionText(const std::wstring& model, const std::wstring& family,
                                              const std::string& brand, const std::string& outputPdl) {
    // PostScript output is required in every case, so another `outputPdl` gives 600 dpi. The PEL
    // rule works by exclusion: each of its families but two is high. MERVALE is the one family
    // whose single models can be excepted. Families with the "ZENLORE-" prefix match neither the
    // MERVALE test nor the list.
    const bool high =
        outputPdl == "PS" &&
        ((brand == "PEL" && family != L"PEL-EX-TOLV" && family != L"PEL-EX-ISTREL") ||
         (family == L"MERVALE" && !isResolutionException(model)) || isOneOf(family, kHighResolutionFamilies));
    return high ? L"1200 dpi" : L"600 dpi";
}

std::wstring PrintersListData::colourText(const std::wstring& model, const std::wstring& family,
                                          const std::string& brand) {
    // The endings are compared with letter case as reported, unlike the family lookup:
    // "Velora455CS" counts as colour, "Velora455cs" does not by its name. The brand rules cover
    // families that are colour whatever their model names end in.
    const bool colour = endsWith(model, L"C") || endsWith(model, L"CS") ||
                        (brand == "PEL" && (family == L"PEL-DUNMERE" || family == L"PEL-MERVALE" ||
                                            family == L"PEL-EX-TOLV")) ||
                        (brand == "Zenlore" && family == L"ZENLORE-MERVALE");
    return colour ? kYes : kNo;
}

bool PrintersListData::recognise(PrinterData& row, const RecognitionInputs& inputs,
                                 const DeviceAnswer& answer) {
    namespace Objects = PrinterObjects;
    // Without an answer the model stays empty, and the check below then runs on the empty name.
    if (auto model = answer(Objects::kModel, false))
        row.model = *model;
    // Tested before anything else is asked, which spares an unsuitable device the other twelve
    // requests: five single objects and seven trays. They go out one after another, and each
    // unanswered one costs its full wait and a retry.
    if (!isSupportedModel(row.model, inputs.modelNumber, inputs.brand))
        return false;
    // From here on a missing answer is no reason to refuse the device; its text stays empty. An
    // empty duplex or staple text thus means "not answered", which differs from kNo.
    if (auto name = answer(Objects::kName, false))
        row.name = *name;
    if (auto location = answer(Objects::kLocation, true))
        row.location = *location;
    if (auto status = answer(Objects::kStatus, false))
        row.status = statusText(*status);
    if (auto duplex = answer(Objects::kDuplex, false))
        row.duplex = duplexText(*duplex);
    if (auto staple = answer(Objects::kStaple, false))
        row.staple = stapleText(*staple);
    const std::wstring family = getModelFamily(row.model);
    // Trays without a known paper leave no gap, so a position in `papers` is not a tray number.
    // Repeats are kept: the values 11, 99, 9, 11 give A4, A3, A4.
    for (int tray = 1; tray <= Objects::kTrays; ++tray)
        if (auto value = answer(Objects::tray(tray), false))
            if (std::wstring paper = getPaperTextId(*value, family); paper != L"unknown")
                row.papers.push_back(std::move(paper));
    // The last three texts need no request: they follow from the model name, its family and the
    // driver's values.
    row.speed = speedText(row.model, inputs.brand);
    row.resolution = resolutionText(row.model, family, inputs.brand, inputs.outputPdl);
    row.colour = colourText(row.model, family, inputs.brand);
    return true;
}

} // namespace Qvist
