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
#define LOCALE_SLANGUAGE 0x00000002
#define LOCALE_NOUSEROVERRIDE 0x80000000

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF7 65000
#define CP_UTF8 65001

#define MAX_LEADBYTES 12
#define MAX_DEFAULTCHAR 2

typedef struct _cpinfo {
    UINT MaxCharSize;
    BYTE DefaultChar[MAX_DEFAULTCHAR];
    BYTE LeadByte[MAX_LEADBYTES];
} CPINFO, *LPCPINFO;

typedef struct _cpinfoexW {
    UINT MaxCharSize;
    BYTE DefaultChar[MAX_DEFAULTCHAR];
    BYTE LeadByte[MAX_LEADBYTES];
    WCHAR UnicodeDefaultChar;
    UINT CodePage;
    WCHAR CodePageName[MAX_PATH];
} CPINFOEXW, *LPCPINFOEXW;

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
// characters written with the terminator; with size 0 the size needed. LOCALE_SLANGUAGE: the
// language's name ("German (Germany)"), failing for a locale without one.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size);

#define DATE_SHORTDATE 0x00000001
#define TIME_FORCE24HOURFORMAT 0x00000008
// The date (null: today, local time) in the user's short-date picture, or in `format`. Gives
// the characters written with the terminator; with size 0 the size needed; 0 on failure.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR data, int size);
// The time (null: now, local time) in the user's time picture, or in `format`;
// TIME_FORCE24HOURFORMAT writes the hours 0 to 23 whatever the picture says.
int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR data, int size);

#define LOCALE_NAME_USER_DEFAULT nullptr
// The same for a locale named by its name: only the user's default locale (a null name) is
// known; any other name fails with ERROR_INVALID_PARAMETER, as does a calendar.
int GetDateFormatEx(LPCWSTR localeName, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR data, int size,
                    LPCWSTR calendar);
int GetTimeFormatEx(LPCWSTR localeName, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR data,
                    int size);

// Code pages: 874, 932, 936, 949, 950, 1250 to 1258, 20127, 28591, 65000 (known, but not
// converted to) and 65001; CP_ACP is GetACP's page (1252 unless a test sets another).
UINT GetACP(void);
BOOL IsValidCodePage(UINT codePage);
BOOL GetCPInfo(UINT codePage, LPCPINFO info);
BOOL GetCPInfoExW(UINT codePage, DWORD flags, LPCPINFOEXW info);
// UTF-16 to the code page. A character the page lacks becomes the default character (the
// page's own, or `defaultChar`) and sets *usedDefaultChar; nothing is transliterated and no
// best-fit mapping is made, so the flags change nothing. 65000 and 65001 refuse a default
// character and its flag with ERROR_INVALID_PARAMETER. `srcLength` -1: up to and with the
// terminator; `dstSize` 0: the size needed.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLength, LPSTR dst, int dstSize,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar);
// The code page to UTF-16. A character the page does not define becomes U+FFFD (so does every
// invalid UTF-8 sequence); the flags change nothing. `srcLength` -1: up to and with the
// terminator; `dstSize` 0: the size needed.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLength, LPWSTR dst, int dstSize);

#ifdef __cplusplus
}
#endif
