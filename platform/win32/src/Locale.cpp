// Locale ids: fixed values (English, United States) that tests may set.
#include "qvplatform/Identity.h"
#include "winbase.h"
#include "winnls.h"

#include "Utf.h"

#include <atomic>
#include <cstdio>

namespace {

constexpr uint32_t kDefault = 0x0409;
std::atomic<uint32_t> userLcid{kDefault};
std::atomic<int32_t> userLangId{-1}; // -1: from the user LCID
std::atomic<uint32_t> systemLangId{kDefault};
std::atomic<uint32_t> uiLanguage{kDefault};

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
void reset() {
    userLcid = kDefault;
    userLangId = -1;
    systemLangId = kDefault;
    uiLanguage = kDefault;
}
} // namespace QvPlatform::Locale

extern "C" LCID GetUserDefaultLCID(void) {
    return userLcid.load();
}
extern "C" LCID GetSystemDefaultLCID(void) {
    return MAKELCID(systemLangId.load(), SORT_DEFAULT);
}
extern "C" LANGID GetUserDefaultLangID(void) {
    int32_t set = userLangId.load();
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

extern "C" int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size) {
    LCTYPE base = type & ~static_cast<LCTYPE>(LOCALE_NOUSEROVERRIDE);
    if (size < 0 || (size > 0 && !data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    LANGID lang = LANGIDFROMLCID(resolve(locale));
    if (base != LOCALE_ILANGUAGE) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    char text[8];
    std::snprintf(text, sizeof text, "%04x", lang);
    std::wstring value(text, text + 4);
    if (size == 0)
        return static_cast<int>(value.size() + 1);
    if (static_cast<size_t>(size) < value.size() + 1) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    QvWin32::copyOut(value, data, static_cast<uint32_t>(size));
    return static_cast<int>(value.size() + 1);
}
