#include "devmode/DMValue.h"

namespace Qvist {

namespace {

struct Entry {
    const wchar_t* name;
    uint16_t id;
};

const Entry kBins[] = {
    {L"DMBIN_UPPER", 1},
    {L"DMBIN_LOWER", 2},
    {L"DMBIN_MIDDLE", 3},
    {L"DMBIN_MANUAL", 4},
    {L"DMBIN_AUTO", 7},
    {L"DMBIN_LARGECAPACITY", 11},
    {L"DMBIN_KEST_PED_LC", 257},
    {L"DMBIN_KEST_LARGECAPACITY", 258},
    {L"DMBIN_KEST_INSERTER", 259},
};

// DMPAPER_LETTER and DMPAPER_A4 come twice, as the table always held them; the second
// insertion changes nothing.
const Entry kPapers[] = {
    {L"DMPAPER_LETTER", 1},
    {L"DMPAPER_LETTER", 1},
    {L"DMPAPER_LEDGER", 4},
    {L"DMPAPER_LEGAL", 5},
    {L"DMPAPER_STATEMENT", 6},
    {L"DMPAPER_EXECUTIVE", 7},
    {L"DMPAPER_A3", 8},
    {L"DMPAPER_A4", 9},
    {L"DMPAPER_A4", 9},
    {L"DMPAPER_A5", 11},
    {L"DMPAPER_B4", 12},
    {L"DMPAPER_B5", 13},
    {L"DMPAPER_FOLIO", 14},
    {L"DMPAPER_11X17", 17},
    {L"DMPAPER_ENV_9", 19},
    {L"DMPAPER_ENV_10", 20},
    {L"DMPAPER_ENV_DL", 27},
    {L"DMPAPER_ENV_C5", 28},
    {L"DMPAPER_ENV_MONARCH", 37},
    {L"DMPAPER_JAPANESE_POSTCARD", 43},
    {L"DMPAPER_A6", 70},
    {L"DMPAPER_JENV_KAKU2", 71},
    {L"DMPAPER_JENV_CHOU3", 73},
    {L"DMPAPER_JENV_CHOU4", 74},
    {L"DMPAPER_DBL_JAPANESE_POSTCARD_ROTATED", 82},
    {L"DMPAPER_JENV_YOU4", 91},
    {L"DMPAPER_KEST_COMPUTER", 257},
    {L"DMPAPER_KEST_13LEGAL", 258},
    {L"DMPAPER_KEST_8_5SQ", 259},
    {L"DMPAPER_KEST_12X18", 260},
    {L"DMPAPER_KEST_A3WIDE", 261},
    {L"DMPAPER_KEST_ROC16K", 262},
    {L"DMPAPER_KEST_ROC8K", 263},
    {L"DMPAPER_KEST_SRA3", 264},
    {L"DMPAPER_KEST_320X460", 265},
    {L"DMPAPER_KEST_19X9", 266},
    {L"DMPAPER_KEST_LETTERTAB", 269},
    {L"DMPAPER_KEST_A4TAB", 270},
    {L"DMPAPER_KEST_INDEXCARD", 271},
    {L"DMPAPER_KEST_LEGAL135", 272},
};

const Entry kTrueTypeOptions[] = {{L"DCTT_BITMAP", 1}, {L"DCTT_DOWNLOAD", 2}, {L"DCTT_SUBDEV", 4}};

// The media types, 256 to 302 in this order.
const wchar_t* const kMedia[] = {
    L"PLAIN",       L"PLAIN_THIN",    L"RECYCLED",      L"THICK",         L"THICK1",      L"THICK2",
    L"THICK3",      L"THICK4",        L"THICK5",        L"SPECIAL1",      L"SPECIAL2",    L"SPECIAL3",
    L"SPECIAL4",    L"SPECIAL5",      L"SPECIAL6",      L"TRANSPARENCY",  L"PLAIN1",      L"PLAIN2",
    L"PLAIN_BACK",  L"RECYCLED_BACK", L"THICK_BACK",    L"THICK1_BACK",   L"THICK2_BACK", L"THICK3_BACK",
    L"THICK4_BACK", L"SPECIAL1_BACK", L"SPECIAL2_BACK", L"SPECIAL3_BACK", L"TAB",         L"THIN",
    L"THIN_BACK",   L"ENV",           L"ENV_BACK",      L"ENVELOPE1",     L"ENVELOPE2",   L"ENVELOPE3",
    L"ENVELOPE4",   L"USERTYPE1",     L"USERTYPE2",     L"USERTYPE3",     L"USERTYPE4",   L"USERTYPE5",
    L"USERTYPE6",   L"USERTYPE7",     L"USERTYPE8",     L"USERTYPE9",     L"USERTYPE10",
};

std::wstring twoDigits(int n) {
    return std::wstring(1, static_cast<wchar_t>(L'0' + n / 10)) + static_cast<wchar_t>(L'0' + n % 10);
}

} // namespace

DMValue::DMValue() {
    for (const Entry& e : kBins)
        add(Bin, e.name, e.id);
    for (const Entry& e : kPapers)
        add(Paper, e.name, e.id);
    // Custom slots 1 to 13 are 384 to 396 and 14 to 20 are 398 to 404: 397 is no slot.
    for (int slot = 1; slot <= 20; ++slot)
        add(Paper, L"DMPAPER_KEST_CUSTOM" + twoDigits(slot),
            static_cast<uint16_t>(slot <= 13 ? 383 + slot : 384 + slot));
    uint16_t media = 256;
    for (const wchar_t* name : kMedia)
        add(Media, std::wstring(L"DMMEDIA_KEST_") + name, media++);
    for (const Entry& e : kTrueTypeOptions)
        add(TTOption, e.name, e.id);
}

DMValue::~DMValue() {}

void DMValue::add(IDType type, const std::wstring& name, uint16_t id) {
    idToName_.emplace(std::make_pair(id, type), name);
    nameToId_.emplace(name, id);
}

uint16_t DMValue::stringToID(std::wstring name) const {
    auto at = nameToId_.lower_bound(name);
    return at != nameToId_.end() && at->first == name ? at->second : 0;
}

std::wstring DMValue::idToString(uint16_t id, IDType type) const {
    auto key = std::make_pair(id, type);
    auto at = idToName_.lower_bound(key);
    return at != idToName_.end() && at->first == key ? at->second : std::wstring();
}

} // namespace Qvist
