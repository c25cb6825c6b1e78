// Locale ids: fixed values (English, United States) that tests may set.
#include "qvplatform/Identity.h"
#include "winbase.h"
#include "winnls.h"

#include "Utf.h"

#include "qvplatform/Immortal.h"
#include "sysinfoapi.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

// Serves as both a locale id and a language id, since with the default sort order the two have the
// same value.
constexpr uint32_t kDefault = 0x0409;
std::atomic<uint32_t> userLcid{kDefault};
// Signed and wider than a LANGID, so that -1 can mean "not set" while all 16-bit values, 0
// included, remain usable.
std::atomic<int32_t> userLangId{-1}; // -1: from the user LCID
std::atomic<uint32_t> systemLangId{kDefault};
std::atomic<uint32_t> uiLanguage{kDefault};

const wchar_t* const kShortDate = L"M/d/yyyy";
const wchar_t* const kTime = L"h:mm:ss tt";

// The default pictures and the counts of failures still to inject. They share one lock because
// strings cannot be atomic; the ids above are independent atomics and need none.
struct Pictures {
    std::mutex lock;
    std::wstring shortDate = kShortDate;
    std::wstring time = kTime;
    unsigned dateFailures = 0;
    unsigned timeFailures = 0;
};

Pictures& pictures() {
    static QvPlatform::Immortal<Pictures> p;
    return p.get();
}

// Whether an injected failure takes this call (ERROR_INVALID_PARAMETER set).
bool injectedFailure(unsigned Pictures::*failures) {
    // The member pointer selects the date or the time counter. After failDateFormat(2), two date
    // calls fail and the third works. The lock is released on return, which callers depend on
    // because they lock this non-recursive mutex again for the picture.
    std::lock_guard<std::mutex> hold(pictures().lock);
    if (pictures().*failures == 0)
        return false;
    --(pictures().*failures);
    SetLastError(ERROR_INVALID_PARAMETER);
    return true;
}

// Pads with zeros but never cuts: 5 with two digits gives "05", and 12 with one digit gives "12".
std::wstring number(unsigned value, size_t digits) {
    std::wstring text = std::to_wstring(value);
    return text.size() < digits ? std::wstring(digits - text.size(), L'0') + text : text;
}

// One run of a picture letter ("dd", "yyyy", "tt") as text.
std::wstring field(wchar_t letter, size_t run, const SYSTEMTIME& t, bool force24) {
    // A forced 24-hour time reuses the caller's 12-hour picture by reading "h" as "H", so 15:07
    // under "h:mm" becomes "15:07".
    if (force24 && letter == L'h')
        letter = L'H';
    switch (letter) {
    case L'd':
        return run <= 2 ? number(t.wDay, run) : std::wstring();
    case L'M':
        return run <= 2 ? number(t.wMonth, run) : std::wstring();
    case L'y':
        // For 2005, "y" gives "5", "yy" gives "05", and longer runs give "2005".
        return run <= 2 ? number(t.wYear % 100, run) : number(t.wYear, 4);
    case L'h':
        // Hours 0 and 12 both show as 12, and 13 shows as 1. Runs longer than two letters count as
        // two.
        return number(t.wHour % 12 == 0 ? 12 : t.wHour % 12, std::min<size_t>(run, 2));
    case L'H':
        return number(t.wHour, std::min<size_t>(run, 2));
    case L'm':
        return number(t.wMinute, std::min<size_t>(run, 2));
    case L's':
        return number(t.wSecond, std::min<size_t>(run, 2));
    case L't':
        // One "t" gives "A" or "P", longer runs give "AM" or "PM"; noon counts as PM.
        return force24 ? std::wstring()
                       : std::wstring(t.wHour < 12 ? L"AM" : L"PM").substr(0, run == 1 ? 1 : 2);
    default:
        return std::wstring(run, letter);
    }
}

// A Windows date or time picture filled in: picture letters in runs, text in single quotes.
std::wstring formatPicture(const std::wstring& picture, const SYSTEMTIME& t, bool force24) {
    std::wstring out;
    for (size_t i = 0; i < picture.size();) {
        const wchar_t c = picture[i];
        if (c == L'\'') {
            const size_t end = picture.find(L'\'', i + 1);
            // Letters inside quotes are not treated as picture letters. Without a closing quote,
            // the rest of the picture is taken as text and the loop ends.
            out += picture.substr(i + 1, end == std::wstring::npos ? std::wstring::npos : end - i - 1);
            i = end == std::wstring::npos ? picture.size() : end + 1;
            continue;
        }
        // The run length chooses the form of a field, so equal letters must be gathered before
        // field() is called. `run` starts at 1, so the loop always moves forward.
        size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        out += std::wstring(L"dMyhHmst").find(c) == std::wstring::npos ? std::wstring(run, c)
                                                                       : field(c, run, t, force24);
        i += run;
    }
    // A 24-hour time drops the space that stood before the removed AM/PM marker.
    while (force24 && !out.empty() && out.back() == L' ')
        out.pop_back();
    return out;
}

// Common ending of the formatting calls, following the Windows convention: the result counts the
// terminating null, and 0 means failure with the last error set.
int formatOut(const std::wstring& text, LPWSTR data, int size) {
    if (size < 0 || (size > 0 && !data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Size 0 asks for the length needed, and `data` may then be null. For "3/5/2024" the answer is
    // 9; a buffer of 8 is refused and one of 9 is filled.
    if (size == 0)
        return static_cast<int>(text.size() + 1);
    if (static_cast<size_t>(size) < text.size() + 1) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    QvWin32::copyOut(text, data, static_cast<uint32_t>(size));
    return static_cast<int>(text.size() + 1);
}

// A null time means the current local time.
SYSTEMTIME when(const SYSTEMTIME* given) {
    SYSTEMTIME t{};
    if (given)
        t = *given;
    else
        GetLocalTime(&t);
    return t;
}

// Turns the placeholder locale ids into the ids currently set; a concrete id passes through
// unchanged, whether or not languageName() knows it.
LCID resolve(LCID lcid) {
    switch (lcid) {
    case LOCALE_SYSTEM_DEFAULT:
        return GetSystemDefaultLCID();
    case LOCALE_NEUTRAL:
    case LOCALE_USER_DEFAULT:
    case LOCALE_CUSTOM_DEFAULT:
        return GetUserDefaultLCID();
    default:
        return lcid;
    }
}

} // namespace

namespace QvPlatform::Locale {
void setUserLcid(uint32_t lcid) {
    userLcid = lcid;
}
void setUserLangId(uint16_t langId) {
    userLangId = langId;
}
void setSystemLangId(uint16_t langId) {
    systemLangId = langId;
}
void setUiLanguage(uint16_t langId) {
    uiLanguage = langId;
}
void setShortDateFormat(const std::wstring& picture) {
    std::lock_guard<std::mutex> hold(pictures().lock);
    pictures().shortDate = picture;
}
void setTimeFormat(const std::wstring& picture) {
    std::lock_guard<std::mutex> hold(pictures().lock);
    pictures().time = picture;
}
// Sets the number of coming date calls to fail, replacing what was left of an earlier count; 0
// cancels it.
void failDateFormat(unsigned count) {
    std::lock_guard<std::mutex> hold(pictures().lock);
    pictures().dateFailures = count;
}
void failTimeFormat(unsigned count) {
    std::lock_guard<std::mutex> hold(pictures().lock);
    pictures().timeFailures = count;
}
void reset() {
    {
        std::lock_guard<std::mutex> hold(pictures().lock);
        pictures().shortDate = kShortDate;
        pictures().time = kTime;
        pictures().dateFailures = 0;
        pictures().timeFailures = 0;
    }
    userLcid = kDefault;
    // Back to "not set", so the language follows the user LCID again.
    userLangId = -1;
    systemLangId = kDefault;
    uiLanguage = kDefault;
}
} // namespace QvPlatform::Locale

extern "C" LCID GetUserDefaultLCID(void) {
    return userLcid.load();
}
extern "C" LCID GetSystemDefaultLCID(void) {
    // Built from the system language id, so setSystemLangId() changes both system defaults
    // together.
    return MAKELCID(systemLangId.load(), SORT_DEFAULT);
}
extern "C" LANGID GetUserDefaultLangID(void) {
    int32_t set = userLangId.load();
    // A language set by setUserLangId() wins, even if it disagrees with the LCID. Otherwise the
    // language is the low 16 bits of the user LCID.
    return set >= 0 ? static_cast<LANGID>(set) : LANGIDFROMLCID(userLcid.load());
}
extern "C" LANGID GetSystemDefaultLangID(void) {
    return static_cast<LANGID>(systemLangId.load());
}
extern "C" LANGID GetUserDefaultUILanguage(void) {
    return static_cast<LANGID>(uiLanguage.load());
}
extern "C" LANGID GetSystemDefaultUILanguage(void) {
    return static_cast<LANGID>(uiLanguage.load());
}

namespace {

// The language names of the locales this machine knows; other locales have none.
const wchar_t* languageName(LANGID lang) {
    static const std::pair<LANGID, const wchar_t*> names[] = {
        {0x0407, L"German (Germany)"},        {0x0409, L"English (United States)"},
        {0x040C, L"French (France)"},         {0x0410, L"Italian (Italy)"},
        {0x0411, L"Japanese (Japan)"},        {0x0413, L"Dutch (Netherlands)"},
        {0x0807, L"German (Switzerland)"},    {0x0809, L"English (United Kingdom)"},
        {0x081A, L"Serbian (Latin, Serbia)"}, {0x0C07, L"German (Austria)"},
        {0x0C0C, L"French (Canada)"},         {0x0C1A, L"Serbian (Cyrillic, Serbia)"},
    };
    for (const auto& [id, name] : names)
        if (id == lang)
            return name;
    return nullptr;
}

} // namespace

extern "C" int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size) {
    // The no-override flag is masked off so that the comparisons below see the plain type.
    LCTYPE base = type & ~static_cast<LCTYPE>(LOCALE_NOUSEROVERRIDE);
    if (size < 0 || (size > 0 && !data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    LANGID lang = LANGIDFROMLCID(resolve(locale));
    std::wstring value;
    if (base == LOCALE_ILANGUAGE) {
        char text[8];
        // A LANGID has 16 bits, so this is exactly four hex digits, such as "0409", and fits the
        // buffer with its terminator.
        std::snprintf(text, sizeof text, "%04x", lang);
        value.assign(text, text + 4);
    } else if (base == LOCALE_SLANGUAGE) {
        const wchar_t* name = languageName(lang);
        if (!name) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        value = name;
    } else {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    return formatOut(value, data, size);
}

extern "C" int GetDateFormatW(LCID, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR data,
                              int size) {
    // Comes before the argument checks, so a call with bad arguments uses up an injected failure
    // as well.
    if (injectedFailure(&Pictures::dateFailures))
        return 0;
    std::wstring picture;
    if (format) {
        picture = format;
    } else {
        // The picture is copied under the lock, and the formatting then runs without it.
        std::lock_guard<std::mutex> hold(pictures().lock);
        picture = pictures().shortDate;
    }
    // A caller's own picture and a request for the standard short date contradict each other, so
    // the pair is refused.
    if (format && (flags & DATE_SHORTDATE)) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    return formatOut(formatPicture(picture, when(date), false), data, size);
}

extern "C" int GetTimeFormatW(LCID, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR data,
                              int size) {
    if (injectedFailure(&Pictures::timeFailures))
        return 0;
    std::wstring picture;
    if (format) {
        picture = format;
    } else {
        std::lock_guard<std::mutex> hold(pictures().lock);
        picture = pictures().time;
    }
    return formatOut(formatPicture(picture, when(time), flags & TIME_FORCE24HOURFORMAT), data, size);
}

extern "C" int GetDateFormatEx(LPCWSTR localeName, DWORD flags, const SYSTEMTIME* date, LPCWSTR format,
                               LPWSTR data, int size, LPCWSTR calendar) {
    // A null locale name means the user's default locale, the one case handled here. A refusal
    // happens before GetDateFormatW() is reached and so leaves the injected failure count alone.
    if (localeName || calendar) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return GetDateFormatW(GetUserDefaultLCID(), flags, date, format, data, size);
}

extern "C" int GetTimeFormatEx(LPCWSTR localeName, DWORD flags, const SYSTEMTIME* time, LPCWSTR format,
                               LPWSTR data, int size) {
    if (localeName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Failures set by failTimeFormat() and the default time picture apply here too, because the
    // work is done by GetTimeFormatW().
    return GetTimeFormatW(GetUserDefaultLCID(), flags, time, format, data, size);
}
