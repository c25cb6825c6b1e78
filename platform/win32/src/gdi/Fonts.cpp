// Logical fonts, the message font of the non-client metrics, and the settings of the GDI stand-in.
#include "gdi/GdiObjects.h"
#include "qvplatform/Gdi.h"
#include "qvplatform/Text.h"
#include "sysinfoapi.h"
#include "winbase.h"
#include "winerror.h"
#include "wingdi.h"

#include "qvplatform/Immortal.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

using namespace QvWin32::Gdi;

namespace {

HFONT makeFont(const LOGFONTW& font, const char* call) {
    auto o = std::make_shared<Object>();
    o->kind = Kind::Font;
    o->font = font;
    // The face name may come from a caller's LOGFONTW with all its units in use; the forced
    // terminator lets later readers treat it as a string.
    o->font.lfFaceName[LF_FACESIZE - 1] = 0;
    o->madeBy = call;
    // Passing true makes the creation subject to failFontCreation, in which case the handle is
    // null.
    return reinterpret_cast<HFONT>(create(o, true));
}

} // namespace

namespace QvPlatform::Gdi {
void setMessageFont(const LOGFONTW& font) {
    Table::with([&](Table& t) { t.messageFont = font; });
}
LOGFONTW messageFont() {
    return Table::with([](Table& t) { return t.messageFont; });
}
// Zero stands for lasting failure, not for none: 2 leaves `failures` at 2 and `failAlways` false,
// while 0 sets `failAlways`.
void failFontCreation(unsigned count) {
    Table::with([&](Table& t) {
        t.failures = count;
        t.failAlways = count == 0;
    });
}
size_t liveFonts() {
    return Table::with([](Table& t) {
        size_t n = 0;
        // Stock fonts are left out, so the count shows only fonts that were created and not yet
        // deleted.
        for (auto& [key, o] : t.objects)
            n += o->kind == Kind::Font && !o->stock;
        return n;
    });
}
std::vector<LOGFONTW> createdFonts() {
    return Table::with([](Table& t) { return t.createdFonts; });
}
// The name must be spelled exactly as the function passes it to injectedFailure, for example
// CreateDIBSection. A new count replaces the old one.
void failCall(const std::string& function, unsigned count) {
    Table::with([&](Table& t) { t.callFailures[function] = count; });
}
unsigned lastMetricsSize() {
    return Table::with([](Table& t) { return t.lastMetricsSize; });
}
void setSysColor(int index, COLORREF colour) {
    Table::with([&](Table& t) { t.sysColours[index] = colour; });
}
void setMeasure(Measure measure) {
    Table::with([&](Table& t) { t.measure = std::move(measure); });
}
void setMeasureTable(std::map<std::wstring, SIZE> extents) {
    Table::with([&](Table& t) { t.measureTable = std::move(extents); });
}
void useRealMetrics(bool on) {
    Table::with([&](Table& t) { t.realMetrics = on; });
}
void recordTextOuts(bool on) {
    Table::with([&](Table& t) { t.recordTextOut = on; });
}
// Gives a copy taken under the lock, so later recording or clearing does not alter the caller's
// list.
std::vector<TextOutCall> textOuts() {
    return Table::with([](Table& t) { return t.textOuts; });
}
void clearTextOuts() {
    Table::with([](Table& t) { t.textOuts.clear(); });
}
void reset() {
    Table::with([](Table& t) { t.resetSettings(); });
}
} // namespace QvPlatform::Gdi

namespace {

HFONT createFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, const std::wstring& face, const char* call) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    // The byte fields of LOGFONTW keep only the low eight bits of these arguments: 0x101 is stored
    // as 1.
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    QvPlatform::toUnits(face, font.lfFaceName, LF_FACESIZE);
    // Recorded before the object is made, so createdFonts also lists requests whose creation was
    // made to fail.
    Table::with([&](Table& t) { t.createdFonts.push_back(font); });
    return makeFont(font, call);
}

} // namespace

extern "C" HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                             DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                             DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
    // A null face is passed on as an empty name, since a std::wstring cannot be built from null.
    return createFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                      outPrecision, clipPrecision, quality, pitchAndFamily, face ? face : L"", "CreateFontW");
}

extern "C" HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                             DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                             DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
    return createFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                      outPrecision, clipPrecision, quality, pitchAndFamily, ansiText(face, -1),
                      "CreateFontA");
}

extern "C" HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The request is listed as the caller gave it; makeFont terminates the face name only in its
    // own copy.
    Table::with([&](Table& t) { t.createdFonts.push_back(*font); });
    return makeFont(*font, "CreateFontIndirectW");
}

extern "C" BOOL SystemParametersInfoW(UINT action, UINT, PVOID buffer, UINT) {
    if (action != SPI_GETNONCLIENTMETRICS || !buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto* metrics = static_cast<NONCLIENTMETRICSW*>(buffer);
    // The caller must set cbSize beforehand; it decides whether the call succeeds and how many
    // bytes are written.
    const UINT size = metrics->cbSize;
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExW(&version);
    // A size of 500 is accepted under every version, 504 only when GetVersionExW reports major
    // version 6 or later. Any other size is refused.
    const bool sizeKnown = size == 500 || (size == 504 && version.dwMajorVersion >= 6);
    Table& t = Table::get();
    std::lock_guard<std::mutex> guard(t.lock);
    // Stored before the size is judged, so lastMetricsSize also tells which size was refused.
    t.lastMetricsSize = size;
    if (!sizeKnown) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Only the fields that fit the caller's size are written.
    NONCLIENTMETRICSW filled{};
    filled.cbSize = size;
    filled.iBorderWidth = 1;
    filled.iScrollWidth = 17;
    filled.iScrollHeight = 17;
    filled.iCaptionWidth = 22;
    filled.iCaptionHeight = 22;
    // The one message font serves for all five fonts of the structure, so setMessageFont changes
    // them together.
    filled.lfCaptionFont = t.messageFont;
    filled.iSmCaptionWidth = 22;
    filled.iSmCaptionHeight = 22;
    filled.lfSmCaptionFont = t.messageFont;
    filled.iMenuWidth = 19;
    filled.iMenuHeight = 19;
    filled.lfMenuFont = t.messageFont;
    filled.lfStatusFont = t.messageFont;
    filled.lfMessageFont = t.messageFont;
    // The structure is filled locally and cut to the caller's size: with 500, a buffer of 504
    // bytes keeps its last four unchanged. cbSize comes back as it was given.
    std::memcpy(metrics, &filled, size);
    return TRUE;
}
