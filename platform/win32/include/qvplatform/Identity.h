// Test control of what the system says about the machine and its user: GUIDs, locale ids, the ANSI code page,
// memory status, the user name and the computer name. Each reset() restores the starting state.
#pragma once
#include <cstdint>
#include <string>

#include "windef.h"

namespace QvPlatform {

namespace Guids {
// CoCreateGuid gives {0000000n-0000-4000-8000-000000000000} with n counting up from `first`
// (instead of random GUIDs).
void setSequence(uint32_t first);
// The next `count` calls of CoCreateGuid fail with `result`.
void failNext(unsigned count = 1, HRESULT result = static_cast<HRESULT>(0x80004005));
void reset();
} // namespace Guids

namespace Locale {
// Starting values: 0x0409 (English, United States) everywhere.
void setUserLcid(uint32_t lcid);       // GetUserDefaultLCID; also the user language unless set
void setUserLangId(uint16_t langId);   // GetUserDefaultLangID
void setSystemLangId(uint16_t langId); // GetSystemDefaultLangID, GetSystemDefaultLCID, LOCALE_SYSTEM_DEFAULT
void setUiLanguage(uint16_t langId);   // GetUserDefaultUILanguage, GetSystemDefaultUILanguage
// The user's pictures of GetDateFormatW (DATE_SHORTDATE) and GetTimeFormatW, in the Windows
// picture letters (d, M, y, h, H, m, s, t and quoted text). Starting values "M/d/yyyy" and
// "h:mm:ss tt".
void setShortDateFormat(const std::wstring& picture);
void setTimeFormat(const std::wstring& picture);
// The next `count` calls of GetDateFormatW (GetDateFormatEx) or of GetTimeFormatW
// (GetTimeFormatEx) fail with ERROR_INVALID_PARAMETER.
void failDateFormat(unsigned count = 1);
void failTimeFormat(unsigned count = 1);
void reset();
} // namespace Locale

namespace CodePages {
// The page GetACP reports and CP_ACP converts to (starting value 1252).
void setACP(uint32_t codePage);
void reset();
} // namespace CodePages

namespace Version {
// What GetVersionExW reports. Starting value: 10.0, build 19045 (or the "<major>.<minor>" of
// $QV_WINDOWS_VERSION, build 0), no service pack, no suites, a workstation.
void setWindowsVersion(uint32_t major, uint32_t minor, uint32_t build = 0);
// The extended record's service pack, suite mask and product type (VER_NT_WORKSTATION, ...).
void setServicePack(uint16_t major, uint16_t minor, const std::wstring& text);
void setSuiteMask(uint16_t mask);
void setProductType(uint8_t type);
// GetVersionExW fails with `error` (0 ends it).
void failWith(uint32_t error);
void reset();
} // namespace Version

namespace SystemInfo {
// The processor type GetSystemInfo reports (PROCESSOR_AMD_X8664 at the start).
void setProcessorType(uint32_t type);
void reset();
} // namespace SystemInfo

namespace Memory {
// GlobalMemoryStatusEx reports these available amounts (others stay real).
void setAvailable(uint64_t physical, uint64_t virtualMemory);
// GlobalMemoryStatusEx reports this total physical memory.
void setTotalPhysical(uint64_t bytes);
// The next `count` calls fail (ERROR_INVALID_PARAMETER); 0: every call until reset.
void failNext(unsigned count = 1);
void reset();
} // namespace Memory

namespace Identity {
// The user name of GetUserNameW and WNetGetUserW (starting value "user", as in USERPROFILE).
void setUserName(const std::wstring& name);
// WNetGetUserW and GetUserNameW fail with `error` (0 ends it).
void failUserName(uint32_t error);
// The DNS host name of GetComputerNameExW (starting value: the host's own name).
void setComputerName(const std::wstring& name);
// GetComputerNameExW fails with `error` (0 ends it).
void failComputerName(uint32_t error);
void reset();
} // namespace Identity

} // namespace QvPlatform
