// Clocks, the performance counter and time conversions.
#pragma once
#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

// Declares queries for time, memory, system version and processor data. Apart from the two tick
// counts, which are returned directly, results go into storage the caller supplies. The memory and
// version structures start with their own size, which the caller must set before the call, while
// SYSTEM_INFO has no such field. The assertions at the end pin the structure layouts.
DWORD GetTickCount(void);
ULONGLONG GetTickCount64(void);
// A count means nothing alone: the difference of two counts divided by QueryPerformanceFrequency
// gives seconds.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

void GetSystemTime(LPSYSTEMTIME time);
void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTimeAsFileTime(LPFILETIME time);
void GetSystemTimePreciseAsFileTime(LPFILETIME time);
typedef struct _MEMORYSTATUSEX {
    DWORD dwLength;
    DWORD dwMemoryLoad;
    DWORDLONG ullTotalPhys;
    DWORDLONG ullAvailPhys;
    DWORDLONG ullTotalPageFile;
    DWORDLONG ullAvailPageFile;
    DWORDLONG ullTotalVirtual;
    DWORDLONG ullAvailVirtual;
    DWORDLONG ullAvailExtendedVirtual;
} MEMORYSTATUSEX, *LPMEMORYSTATUSEX;

// dwLength must be sizeof(MEMORYSTATUSEX).
BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX buffer);

// UTC and local times share the type FILETIME, so nothing but the caller's care keeps a value from
// being converted twice.
BOOL FileTimeToLocalFileTime(const FILETIME* utc, LPFILETIME local);
BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME utc);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);

#define VER_PLATFORM_WIN32_NT 2

typedef struct _OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char16_t szCSDVersion[128]; // UTF-16 units
} OSVERSIONINFOW, *POSVERSIONINFOW, *LPOSVERSIONINFOW;

// The first six fields repeat OSVERSIONINFOW in the same order, so a pointer to this structure can
// be cast for GetVersionExW; dwOSVersionInfoSize then tells the two apart (276 or 284 bytes).
typedef struct _OSVERSIONINFOEXW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    // char16_t keeps each unit at two bytes even where wchar_t has four: 5 * 4 + 128 * 2 = 276
    // bytes up to here.
    char16_t szCSDVersion[128];
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
} OSVERSIONINFOEXW, *POSVERSIONINFOEXW, *LPOSVERSIONINFOEXW;

// dwOSVersionInfoSize must be the size of one of the two structures; the version is the one the
// platform's control set (QvPlatform::Version).
BOOL GetVersionExW(LPOSVERSIONINFOW info);

// The three VER_NT values are alternatives for wProductType, to be compared whole: 3 is not 1 and
// 2 combined. The VER_SUITE values are single bits to test in wSuiteMask.
#define VER_NT_WORKSTATION 0x0000001
#define VER_NT_DOMAIN_CONTROLLER 0x0000002
#define VER_NT_SERVER 0x0000003
#define VER_SUITE_SMALLBUSINESS 0x00000001
#define VER_SUITE_ENTERPRISE 0x00000002
#define VER_SUITE_BACKOFFICE 0x00000004
#define VER_SUITE_TERMINAL 0x00000010
#define VER_SUITE_SMALLBUSINESS_RESTRICTED 0x00000020
#define VER_SUITE_DATACENTER 0x00000080
#define VER_SUITE_SINGLEUSERTS 0x00000100
#define VER_SUITE_PERSONAL 0x00000200
#define VER_SUITE_BLADE 0x00000400
#define VER_SUITE_STORAGE_SERVER 0x00002000
#define VER_SUITE_COMPUTE_SERVER 0x00004000
#define VER_SUITE_WH_SERVER 0x00008000

#define PROCESSOR_INTEL_386 386
#define PROCESSOR_INTEL_486 486
#define PROCESSOR_INTEL_PENTIUM 586
#define PROCESSOR_INTEL_IA64 2200
#define PROCESSOR_MIPS_R4000 4000
#define PROCESSOR_AMD_X8664 8664
#define PROCESSOR_ALPHA_21064 21064
// Belongs in wProcessorArchitecture, unlike the PROCESSOR values above, which are for
// dwProcessorType.
#define PROCESSOR_ARCHITECTURE_AMD64 9

typedef struct _SYSTEM_INFO {
    WORD wProcessorArchitecture;
    WORD wReserved;
    DWORD dwPageSize;
    LPVOID lpMinimumApplicationAddress;
    LPVOID lpMaximumApplicationAddress;
    DWORD_PTR dwActiveProcessorMask;
    DWORD dwNumberOfProcessors;
    DWORD dwProcessorType;
    DWORD dwAllocationGranularity;
    WORD wProcessorLevel;
    WORD wProcessorRevision;
} SYSTEM_INFO, *LPSYSTEM_INFO;
// The processor type is the one the platform's control set (starting value 8664), the count the
// host's.
void GetSystemInfo(LPSYSTEM_INFO info);

#ifdef __cplusplus
}
#endif
// Two DWORDs and seven 64-bit fields: 8 + 56 = 64, without padding.
static_assert(sizeof(MEMORYSTATUSEX) == 64, "MEMORYSTATUSEX layout");
static_assert(sizeof(SYSTEM_INFO) == 48, "SYSTEM_INFO layout");
static_assert(sizeof(OSVERSIONINFOW) == 276 && sizeof(OSVERSIONINFOEXW) == 284, "OSVERSIONINFOW layout");
