#include "PaperTables.h"

#include "CapabilityBuffer.h"

#include "model/UIHost.h"
#include "services/Localise.h"
#include "ui/components/Toolkit.h"

#include <algorithm>
#include <array>
#include <set>

namespace Qvist {

namespace {

struct PaperSource {
    WORD bin;
    const wchar_t* nameId;
};

// In answer order.
constexpr std::array<PaperSource, kBinCount> kPaperSources = {{
    {DMBIN_AUTO, L"IDS_CMBPSR_AUTO"},
    {DMBIN_UPPER, L"IDS_CMBPSR_UC"},
    {DMBIN_MIDDLE, L"IDS_CMBPSR_LC"},
    {DMBIN_LOWER, L"IDS_CMBPSR_PED_UC"},
    {DMBIN_USER + 1, L"IDS_CMBPSR_PED_LC"},
    {DMBIN_USER + 2, L"IDS_CMBPSR_LCF"},
    {DMBIN_LARGECAPACITY, L"IDS_CMBPSR_EXTERNAL_LCF"},
    {DMBIN_MANUAL, L"IDS_CMBPSR_BYPASSFEEDER"},
    {DMBIN_USER + 3, L"IDS_CMBPSR_IU"},
}};

struct LocalisedName {
    const wchar_t* name;
    const wchar_t* reference;
};

// The English paper names the core driver reports.
constexpr LocalisedName kPaperNames[] = {
    {L"Letter", L"$IDS_CMBPS_LT;"},
    {L"Tabloid", L"$IDS_CMBPS_LEDGER;"},
    {L"Legal", L"$IDS_CMBPS_LEGAL;"},
    {L"Statement", L"$IDS_CMBPS_STATEMENT;"},
    {L"A3", L"$IDS_CMBPS_A3;"},
    {L"A4", L"$IDS_CMBPS_A4;"},
    {L"A5", L"$IDS_CMBPS_A5;"},
    {L"B4 (JIS)", L"$IDS_CMBPS_B4;"},
    {L"B5 (JIS)", L"$IDS_CMBPS_B5;"},
    {L"Envelope #10", L"$IDS_CMBPS_ENV_COM10;"},
    {L"Envelope DL", L"$IDS_CMBPS_ENV_DL;"},
    {L"Envelope Monarch", L"$IDS_CMBPS_ENV_MARCH;"},
    {L"German Legal Fanfold", L"$IDS_CMBPS_3INCH_LG;"},
    {L"Japanese Postcard", L"$IDS_CMBPS_JPOST_CARD;"},
    {L"Double Japan Postcard Rotated", L"$IDS_CMBPS_JPOSTDR_CARD;"},
    {L"A4 Plus", L"$IDS_CMBPS_FOLIO;"},
    {L"A2", L"$IDS_CMBPS_A2;"},
    {L"A6", L"$IDS_CMBPS_A6;"},
    {L"Japanese Envelope Chou #3", L"$IDS_CMBPS_ENV_CHO_3;"},
    {L"Japanese Envelope Chou #4", L"$IDS_CMBPS_ENV_CHO_4;"},
    {L"Japan Envelope You #4", L"$IDS_CMBPS_ENV_YOU_3;"},
    {L"A0", L"$IDS_CMBPS_A0;"},
    {L"A1", L"$IDS_CMBPS_A1;"},
    {L"A3Wide", L"$IDS_CMBPS_A3WIDE;"},
    {L"Computer", L"$IDS_CMBPS_COMPUTER;"},
    {L"Square85", L"$IDS_CMBPS_8PT5_INCH_SQ;"},
    {L"13x19inch", L"$IDS_CMPPS_13X19;"},
    {L"ROC16K", L"$IDS_CMBPS_16K;"},
    {L"ROC8K", L"$IDS_CMBPS_8K;"},
    {L"SRA3", L"$IDS_CMBPS_CONFIG_SRA3;"},
    {L"320x460mm", L"$IDS_CONFIG_CMBPS_320X460;"},
    {L"IndexCard", L"$IDS_CMBPS_INDEXCARD;"},
    {L"Legal135", L"$IDS_CMBPS_135INCH_LG;"},
    {L"Envelope #9", L"$IDS_CMBPS_ENV_COM9;"},
    {L"Envelope C5", L"$IDS_CMBPS_ENVELOPEC5;"},
    {L"Executive", L"$IDS_CMBPS_EXECUTIVE;"},
    {L"Japanese Envelope Kaku #2", L"$IDS_CMBPS_ENV_KAKU2;"},
};

// Paper size setting values as the drawer settings hold them; a rotated size shares the text of
// its base size.
constexpr LocalisedName kDisplayNames[] = {
    {L"A4", L"$IDS_CMBPS_CONFIG_A4;"},
    {L"A4R", L"$IDS_CMBPS_CONFIG_A4;"},
    {L"A5", L"$IDS_CMBPS_CONFIG_A5;"},
    {L"A3", L"$IDS_CMBPS_CONFIG_A3;"},
    {L"A6", L"$IDS_CMBPS_CONFIG_A6;"},
    {L"B4", L"$IDS_CMBPS_CONFIG_B4;"},
    {L"B5", L"$IDS_CMBPS_CONFIG_B5;"},
    {L"B5R", L"$IDS_CMBPS_CONFIG_B5;"},
    {L"Folio", L"$IDS_CMBPS_CONFIG_FOLIO;"},
    {L"A3Wide", L"$IDS_CMBPS_A3WIDE;"},
    {L"Letter", L"$IDS_CMBPS_CONFIG_LT;"},
    {L"LetterR", L"$IDS_CMBPS_CONFIG_LT;"},
    {L"Legal", L"$IDS_CMBPS_CONFIG_LEGAL;"},
    {L"Ledger", L"$IDS_CMBPS_CONFIG_LEDGER;"},
    {L"Statement", L"$IDS_CMBPS_CONFIG_STATEMENT;"},
    {L"Computer", L"$IDS_CMBPS_CONFIG_COMPUTER;"},
    {L"Legal13", L"$IDS_CMBPS_CONFIG_3INCH_LG;"},
    {L"Square85", L"$IDS_CMBPS_CONFIG_8PT5_INCH_SQ;"},
    {L"ROC16K", L"$IDS_CMBPS_CONFIG_16K;"},
    {L"ROC16KR", L"$IDS_CMBPS_CONFIG_16K;"},
    {L"ROC8K", L"$IDS_CMBPS_CONFIG_8K;"},
    {L"SRA3", L"$IDS_CMBPS_CONFIG_SRA3;"},
    {L"_320x460mm", L"$IDS_CONFIG_CMBPS_320X460;"},
    {L"A4Tab", L"$IDS_CMBPS_CONFIG_A4_TAB;"},
    {L"LetterTab", L"$IDS_CMBPS_CONFIG_LETTER_TAB;"},
    {L"IndexCard", L"$IDS_CMBPS_INDEXCARD;"},
    {L"Legal135", L"$IDS_CMBPS_135INCH_LG;"},
    {L"Executive", L"$IDS_CMBPS_EXECUTIVE;"},
};

Services::Localise& localiser(UIHost& host) {
    return host.getToolkit()->getLocalise();
}

// The localised text of the table's row for `name`, or null when the table has none.
template <size_t N> const wchar_t* referenceOf(const LocalisedName (&table)[N], const std::wstring& name) {
    for (const LocalisedName& row : table)
        if (name == row.name)
            return row.reference;
    return nullptr;
}

} // namespace

DWORD getBins(DWORD previous, void* output) {
    CapabilityBuffer buffer(output);
    if (buffer.given() && previous >= kBinCount) {
        std::array<WORD, kBinCount> bins{};
        std::transform(kPaperSources.begin(), kPaperSources.end(), bins.begin(),
                       [](const PaperSource& source) { return source.bin; });
        buffer.putValues(bins);
    }
    return kBinCount;
}

DWORD getBinNames(UIHost& host, DWORD previous, void* output) {
    CapabilityBuffer buffer(output);
    if (!buffer.given() || previous < kBinCount)
        return kBinCount;
    const Services::Localise& texts = localiser(host);
    for (size_t i = 0; i < kPaperSources.size(); ++i)
        buffer.putText(i, kBinNameWidth, texts.text(kPaperSources[i].nameId));
    return kBinCount;
}

DWORD localisePaperNames(UIHost& host, DWORD count, void* output) {
    CapabilityBuffer buffer(output);
    if (!buffer.given())
        return count;
    const Services::Localise& texts = localiser(host);
    for (size_t i = 0; i < count; ++i) {
        std::wstring name = buffer.text(i, kPaperNameWidth);
        if (const wchar_t* reference = referenceOf(kPaperNames, name))
            name = texts.localiseString(reference);
        if (!name.empty())
            buffer.putText(i, kPaperNameWidth, name);
    }
    return count;
}

std::wstring getPaperSizeDisplayName(UIHost& host, const std::wstring& value) {
    const wchar_t* reference = referenceOf(kDisplayNames, value);
    return reference ? localiser(host).localiseString(reference) : value;
}

std::vector<std::wstring> paperTableTextIds() {
    std::set<std::wstring> ids;
    for (const PaperSource& source : kPaperSources)
        ids.insert(source.nameId);
    auto bare = [](const std::wstring& reference) { return reference.substr(1, reference.size() - 2); };
    for (const LocalisedName& row : kPaperNames)
        ids.insert(bare(row.reference));
    for (const LocalisedName& row : kDisplayNames)
        ids.insert(bare(row.reference));
    return {ids.begin(), ids.end()};
}

} // namespace Qvist
