/*
 * Answers one capability query through a single switch, whose cases pass the incoming value on,
 * give a constant, look at the host's model settings or call a list function. The outcome is
 * collected in one `Answer`, value and return code together, and reaches the caller's result after
 * the switch; an index without a case returns before that write. The list functions defined here
 * return their full count whether or not they write, so a caller with no buffer, or one too small,
 * learns the size it needs.
 */
#include "DeviceCapability.h"

#include "CapabilityBuffer.h"
#include "MediaReady.h"
#include "PaperTables.h"

#include "model/PrintRates.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Qvist {

namespace {

// DM_ORIENTATION, DM_PAPERSIZE, DM_PAPERLENGTH, DM_PAPERWIDTH, DM_COPIES, DM_DEFAULTSOURCE,
// DM_PRINTQUALITY, DM_COLOR, DM_DUPLEX, DM_YRESOLUTION, DM_TTOPTION, DM_COLLATE, DM_MEDIATYPE.
constexpr DWORD kFields = 0x0200FF0F;
// Smallest and largest paper, tenths of a millimetre, the width in the low 16 bits.
constexpr DWORD kMinExtent = (1270u << 16) | 640u;
// Packed like the minimum, length in the high word: 13208 is 1320.8 mm long and 3134 is 313.4 mm
// wide.
constexpr DWORD kMaxExtent = (13208u << 16) | 3134u;
constexpr DWORD kOrientation = 90;
constexpr DWORD kCopies = 9999;
// 456 MB, as 456 * 1024 = 466944.
constexpr DWORD kPrinterMemory = 466944; // kilobytes
// Also the size of the array in getNupOptions(). Raised without a new value there, it would add a
// 0 to the list.
constexpr DWORD kNupCount = 7;

// The models of the PostScript printers that also print at 1200 dpi.
constexpr const char* kHighResolutionModels[] = {"EX-VQ",   "Mervale", "Dunmere", "Ferrow",
                                                 "Lomaris", "Corlis",  "Brevan",  "Hollet"};

std::string modelText(UIHost& host, const char* feature) {
    return settingText(host.model()->getValue(feature));
}

// Anything but PostScript output is refused first, so a listed model printing through another
// language stays at 600 dpi. The names are compared exactly, including case.
bool hasHighResolution(UIHost& host) {
    if (modelText(host, "OutputPDL") != "PS")
        return false;
    const std::string selection = modelText(host, "ModelSelection");
    for (const char* model : kHighResolutionModels)
        if (selection == model)
            return true;
    // The second way in: a model outside the list still counts when this setting is "True".
    return modelText(host, "GalwynModel") == "True";
}

// Decides by exclusion: a finisher name not listed here counts as a stapler. A new finisher that
// cannot staple has to be added to the list.
bool hasStapler(UIHost& host) {
    const std::string finisher = modelText(host, "FinisherModel");
    return !(finisher.empty() || finisher == "None" || finisher == "JobSeparator" ||
             finisher == "OffSetStacker");
}

// The answer of a capability whose count or value the driver gives, with its return code.
struct Answer {
    DWORD value;
    // Single values leave this at S_OK by setting `value` alone; the cases that assign a braced
    // pair replace both members.
    HRESULT code = S_OK;
};

} // namespace

bool refreshesDevSettings(WORD capability, bool countQuery) {
    switch (capability) {
    case DC_DUPLEX:
    case DC_PRINTRATE:
    case DC_PRINTRATEPPM:
    case DC_COLORDEVICE:
        return true;
    // The count call alone refreshes the settings. The call that fills the buffer reports false,
    // so it asks for no refresh after the caller has sized its buffer.
    case DC_BINS:
    case DC_BINNAMES:
    case DC_MEDIAREADY:
        return countQuery;
    default:
        return false;
    }
}

HRESULT getDeviceCapability(UIHost& host, WORD capability, void* output, DWORD previous, DWORD* result) {
    // Starting from the previous value makes an empty case a pass-through.
    Answer answer{previous};
    switch (capability) {
    case DC_FIELDS:
        // Added to the previous bits, so fields already reported stay reported.
        answer.value = previous | kFields;
        break;
    case DC_PAPERS:
    case DC_PAPERSIZE:
    case DC_VERSION:
    case DC_DRIVER:
    case DC_FILEDEPENDENCIES:
    case DC_MEDIATYPENAMES:
    case DC_MEDIATYPES:
        break;
    case DC_MINEXTENT:
        answer.value = kMinExtent;
        break;
    case DC_MAXEXTENT:
        answer.value = kMaxExtent;
        break;
    case DC_BINS:
        answer = {getBins(previous, output), kListAnswer};
        break;
    case DC_DUPLEX:
        answer.value = modelText(host, "AutoDuplexingUnit") == "True" ? 1 : 0;
        break;
    case DC_BINNAMES:
        answer = {getBinNames(host, previous, output), kListAnswer};
        break;
    case DC_ENUMRESOLUTIONS:
        answer = {getResolutions(host, previous, output), kListAnswer};
        break;
    case DC_TRUETYPE:
        answer.value = DCTT_DOWNLOAD;
        break;
    case DC_PAPERNAMES:
        // A list too, but its code stays S_OK, unlike the cases that return kListAnswer.
        answer.value = localisePaperNames(host, previous, output);
        break;
    case DC_ORIENTATION:
        answer.value = kOrientation;
        break;
    case DC_COPIES:
        answer.value = kCopies;
        break;
    case DC_COLLATE:
        answer.value = 1;
        break;
    case DC_PERSONALITY:
        answer = {getPersonalities(host, previous, output), kListAnswer};
        break;
    case DC_PRINTRATE:
    case DC_PRINTRATEPPM:
        // The fallback here is what `*result` holds on entry, not `previous`, so the caller must
        // have set it before the call.
        answer.value = getPrintRate(host, *result);
        break;
    case DC_PRINTRATEUNIT:
        answer.value = PRINTRATEUNIT_PPM;
        break;
    case DC_PRINTERMEM:
        answer.value = kPrinterMemory;
        break;
    case DC_MEDIAREADY:
        answer.value = getMediaReady(host, previous, output);
        break;
    case DC_STAPLE:
        answer.value = hasStapler(host) ? 1 : 0;
        break;
    case DC_COLORDEVICE:
        answer.value = modelText(host, "MonochromeModel") == "False" ? 1 : 0;
        break;
    case DC_NUP:
        answer = {getNupOptions(previous, output), kListAnswer};
        break;
    default:
        // DC_BINADJUST, DC_EMF_COMPLIANT, DC_DATATYPE_PRODUCED, DC_MANUFACTURER, DC_MODEL and
        // every unknown index: the caller's value stays.
        return S_OK;
    }
    *result = answer.value;
    return answer.code;
}

DWORD getPrintRate(UIHost& host, DWORD current) {
    // Read without creating entries in the settings the host shares.
    const std::string model = settingText(std::as_const(host.getInitialDevSettings())["ModelNumber"]);
    // Both conditions are needed: "Universal" under another product goes on to the table like
    // other models.
    if (model == "Universal" &&
        settingText(std::as_const(host.getConfig())["orvelle.driver.product"]) == "Zenlore")
        return 0;
    const PrintRate* row = findPrintRate(model);
    return row ? row->pagesPerMinute : current;
}

DWORD getResolutions(UIHost& host, DWORD previous, void* output) {
    const bool high = hasHighResolution(host);
    // Counts resolutions, not numbers: each is a pair, so 2 resolutions are 4 values. With
    // `previous` at 1 on a 1200 dpi printer nothing is written and 2 is returned.
    const DWORD count = high ? 2 : 1;
    CapabilityBuffer buffer(output);
    if (buffer.given() && previous >= count) {
        if (high)
            buffer.putValues(std::array<int32_t, 4>{600, 600, 1200, 1200});
        else
            buffer.putValues(std::array<int32_t, 2>{600, 600});
    }
    return count;
}

DWORD getPersonalities(UIHost& host, DWORD previous, void* output) {
    const std::string technology = modelText(host, "DriverTech");
    const bool both = technology == "UNIDRV";
    const DWORD count = both ? 2 : 1;
    CapabilityBuffer buffer(output);
    if (!buffer.given() || previous < count)
        return count;
    // "UNIDRV" matches neither test and so gets PCLXL first, with PostScript added as its second
    // entry. A technology unknown here gets PCLXL alone.
    const wchar_t* first = technology == "PSCRIPT" ? L"PostScript" : technology == "XPS" ? L"XPS" : L"PCLXL";
    buffer.putText(0, kPersonalityWidth, first);
    if (both)
        buffer.putText(1, kPersonalityWidth, L"PostScript");
    return count;
}

DWORD getNupOptions(DWORD previous, void* output) {
    CapabilityBuffer buffer(output);
    if (buffer.given() && previous >= kNupCount)
        buffer.putValues(std::array<DWORD, kNupCount>{1, 2, 4, 6, 8, 9, 16});
    return kNupCount;
}

} // namespace Qvist
