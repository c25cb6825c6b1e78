// Locale identifiers and locale information.
#pragma once
#include "windef.h"

#define LANG_NEUTRAL 0x00
#define LANG_CHINESE 0x04
#define LANG_JAPANESE 0x11
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SORT_DEFAULT 0x0
#define MAKELANGID(primary, sub) ((WORD)((((WORD)(sub)) << 10) | (WORD)(primary)))
#define PRIMARYLANGID(lang) ((WORD)(lang)&0x3ff)
#define SUBLANGID(lang) ((WORD)(lang) >> 10)
#define MAKELCID(lang, sort) ((DWORD)((((DWORD)((WORD)(sort))) << 16) | ((DWORD)((WORD)(lang)))))
#define LANGIDFROMLCID(lcid) ((WORD)(lcid))

#define LOCALE_NEUTRAL 0x0000
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_CUSTOM_DEFAULT 0x0C00
#define LOCALE_CUSTOM_UNSPECIFIED 0x1000
#define LOCALE_CUSTOM_UI_DEFAULT 0x1400
#define LOCALE_INVARIANT 0x007F

#define LOCALE_ILANGUAGE 0x00000001
#define LOCALE_NOUSEROVERRIDE 0x80000000

#ifdef __cplusplus
extern "C" {
#endif

LCID GetUserDefaultLCID(void);
LCID GetSystemDefaultLCID(void);
LANGID GetUserDefaultLangID(void);
LANGID GetSystemDefaultLangID(void);
LANGID GetUserDefaultUILanguage(void);
LANGID GetSystemDefaultUILanguage(void);
// LOCALE_ILANGUAGE: the language id as four lower-case hex digits ("0409"). Gives the
// characters written with the terminator; with size 0 the size needed.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size);

#ifdef __cplusplus
}
#endif
