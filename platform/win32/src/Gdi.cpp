// GDI objects: logical fonts kept in one process-wide table, each under a handle value that is
// never given out twice, so a deleted or made-up handle is always recognised. Live fonts are
// part of the window manager's census.
#include "qvplatform/Gdi.h"
#include "qvplatform/Text.h"
#include "qvplatform/Windows.h"
#include "sysinfoapi.h"
#include "winbase.h"
#include "winerror.h"
#include "wingdi.h"

#include "qvplatform/Immortal.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <cstdio>
#include <map>
#include <vector>

namespace {

LOGFONTW startingMessageFont() {
    LOGFONTW font{};
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    QvPlatform::toUnits(L"Segoe UI", font.lfFaceName, LF_FACESIZE);
    return font;
}

struct LiveFont {
    LOGFONTW font;
    // Only the pointer is kept, so it must outlive the font; the callers here pass string
    // literals.
    const char* maker;
};

struct Objects {
    std::mutex lock;
    std::map<uintptr_t, LiveFont> fonts;
    uintptr_t next = 0x10000;
    LOGFONTW messageFont = startingMessageFont();
    // Creations still to fail; failAlways takes precedence and does not use up the count.
    unsigned failures = 0;
    bool failAlways = false;
    // The cbSize last given to SystemParametersInfoW, whether or not it was accepted.
    unsigned lastMetricsSize = 0;
};

Objects& objects() {
    static QvPlatform::Immortal<Objects> o;
    return o.get();
}

// Takes one pending creation failure, if any.
bool creationFails(Objects& o) {
    // The caller must hold the lock, since the count is tested and lowered here.
    if (o.failAlways)
        return true;
    if (o.failures == 0)
        return false;
    --o.failures;
    return true;
}

// "0x10008 "Arial" height -12 weight 700, made by CreateFontW" for each live font.
std::vector<std::string> liveFontDescriptions() {
    Objects& o = objects();
    // Takes the table's lock itself, so it must not be called by a thread that already holds it.
    std::lock_guard<std::mutex> guard(o.lock);
    std::vector<std::string> out;
    for (const auto& [key, live] : o.fonts) {
        char line[160];
        // A description too long for the buffer is cut short, still with its terminator.
        std::snprintf(line, sizeof line, "0x%llx \"%s\" height %d weight %d, made by %s",
                      static_cast<unsigned long long>(key),
                      QvPlatform::toUtf8(QvPlatform::fromUnits(live.font.lfFaceName, LF_FACESIZE)).c_str(),
                      static_cast<int>(live.font.lfHeight), static_cast<int>(live.font.lfWeight), live.maker);
        out.push_back(line);
    }
    return out;
}

HFONT makeFont(const LOGFONTW& font, const char* maker) {
    Objects& o = objects();
    uintptr_t key = 0;
    {
        // The lock ends with this block, before the census is told of liveFontDescriptions, which
        // takes the same mutex.
        std::lock_guard<std::mutex> guard(o.lock);
        if (creationFails(o)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        key = o.next;
        // Handles run 0x10000, 0x10008, 0x10010 and so on. A creation that fails uses up no value,
        // because it returns before this step.
        o.next += 8;
        LiveFont& stored = o.fonts[key] = LiveFont{font, maker};
        // A caller's LOGFONTW may fill the whole face name without a terminator; this ends it for
        // the later readers.
        stored.font.lfFaceName[LF_FACESIZE - 1] = 0;
    }
    // The window manager forgets its sources when it is reset: each new font names it again.
    QvPlatform::Windows::addCensusSource("font", liveFontDescriptions);
    return reinterpret_cast<HFONT>(key);
}

} // namespace

namespace QvPlatform::Gdi {
// Sets the font that SystemParametersInfoW reports in all its font fields. Fonts already created
// are not affected.
void setMessageFont(const LOGFONTW& font) {
    Objects& o = objects();
    std::lock_guard<std::mutex> guard(o.lock);
    o.messageFont = font;
}
LOGFONTW messageFont() {
    Objects& o = objects();
    std::lock_guard<std::mutex> guard(o.lock);
    return o.messageFont;
}
void failFontCreation(unsigned count) {
    Objects& o = objects();
    std::lock_guard<std::mutex> guard(o.lock);
    // A count of 2 fails the next two creations and then lets them succeed again. A count of 0
    // fails every creation until reset() or another call here changes it.
    o.failures = count;
    o.failAlways = count == 0;
}
size_t liveFonts() {
    Objects& o = objects();
    std::lock_guard<std::mutex> guard(o.lock);
    return o.fonts.size();
}
unsigned lastMetricsSize() {
    Objects& o = objects();
    std::lock_guard<std::mutex> guard(o.lock);
    return o.lastMetricsSize;
}
// Puts the settings and failure controls back but keeps the live fonts and the next handle value,
// so handles from before stay valid and none is given out again.
void reset() {
    Objects& o = objects();
    std::lock_guard<std::mutex> guard(o.lock);
    o.messageFont = startingMessageFont();
    o.failures = 0;
    o.failAlways = false;
    o.lastMetricsSize = 0;
}
} // namespace QvPlatform::Gdi

extern "C" HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                             DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                             DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // A null face becomes an empty name.
    QvPlatform::toUnits(face ? std::wstring(face) : std::wstring(), font.lfFaceName, LF_FACESIZE);
    return makeFont(font, "CreateFontW");
}

extern "C" HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return makeFont(*font, "CreateFontIndirectW");
}

extern "C" int GetObjectW(HANDLE object, int size, LPVOID buffer) {
    Objects& o = objects();
    std::lock_guard<std::mutex> guard(o.lock);
    auto it = o.fonts.find(reinterpret_cast<uintptr_t>(object));
    if (it == o.fonts.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // A null buffer asks for the size needed, whatever size was passed. The handle is checked
    // before this, so an unknown one still fails.
    if (!buffer)
        return static_cast<int>(sizeof(LOGFONTW));
    if (size <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A smaller buffer gets only the leading bytes of the structure, and the return value tells
    // how many; a larger one is filled no further than LOGFONTW.
    size_t copied = std::min(static_cast<size_t>(size), sizeof(LOGFONTW));
    std::memcpy(buffer, &it->second.font, copied);
    return static_cast<int>(copied);
}

extern "C" BOOL DeleteObject(HGDIOBJ object) {
    Objects& o = objects();
    std::lock_guard<std::mutex> guard(o.lock);
    // Nothing erased means that the handle was never given out or is already deleted, so a second
    // delete of the same font fails.
    if (o.fonts.erase(reinterpret_cast<uintptr_t>(object)) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

extern "C" BOOL SystemParametersInfoW(UINT action, UINT, PVOID buffer, UINT) {
    // This is the one action answered. The buffer must come with cbSize set, as it is read before
    // anything is written.
    if (action != SPI_GETNONCLIENTMETRICS || !buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto* metrics = static_cast<NONCLIENTMETRICSW*>(buffer);
    const UINT size = metrics->cbSize;
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExW(&version);
    // A size of 500 is accepted under every reported version, 504 only from major version 6 on;
    // any other size is refused.
    const bool sizeKnown = size == 500 || (size == 504 && version.dwMajorVersion >= 6);
    Objects& o = objects();
    std::lock_guard<std::mutex> guard(o.lock);
    // Recorded before the size is judged, so that lastMetricsSize() also shows a refused one.
    o.lastMetricsSize = size;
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
    filled.lfCaptionFont = o.messageFont;
    filled.iSmCaptionWidth = 22;
    filled.iSmCaptionHeight = 22;
    filled.lfSmCaptionFont = o.messageFont;
    filled.iMenuWidth = 19;
    filled.iMenuHeight = 19;
    filled.lfMenuFont = o.messageFont;
    filled.lfStatusFont = o.messageFont;
    filled.lfMessageFont = o.messageFont;
    // By now size is 500 or 504, so the copy stays within what the caller declared. Fields not set
    // above arrive as zero.
    std::memcpy(metrics, &filled, size);
    return TRUE;
}
