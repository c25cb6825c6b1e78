// The native layer's process queries, which callers find by name in "ntdll" at run time.
#pragma once
#include "windef.h"

typedef LONG NTSTATUS;
#define NT_SUCCESS(status) (((NTSTATUS)(status)) >= 0)
#define STATUS_SUCCESS ((NTSTATUS)0x00000000L)
#define STATUS_INFO_LENGTH_MISMATCH ((NTSTATUS)0xC0000004L)
#define STATUS_INVALID_HANDLE ((NTSTATUS)0xC0000008L)
#define STATUS_INVALID_PARAMETER ((NTSTATUS)0xC000000DL)
#define STATUS_INVALID_INFO_CLASS ((NTSTATUS)0xC0000003L)

typedef enum _PROCESSINFOCLASS {
    ProcessBasicInformation = 0,
    ProcessImageFileName = 27,
} PROCESSINFOCLASS;

typedef struct _UNICODE_STRING {
    USHORT Length;        // in bytes, without a terminator
    USHORT MaximumLength; // in bytes
    char16_t* Buffer;     // UTF-16 units, not terminated
} UNICODE_STRING, *PUNICODE_STRING;

typedef struct _PROCESS_BASIC_INFORMATION {
    NTSTATUS ExitStatus;
    PVOID PebBaseAddress;
    ULONG_PTR AffinityMask;
    LONG BasePriority;
    ULONG_PTR UniqueProcessId;
    ULONG_PTR InheritedFromUniqueProcessId;
} PROCESS_BASIC_INFORMATION;

static_assert(sizeof(PROCESS_BASIC_INFORMATION) == 48, "x64 basic process information");
static_assert(sizeof(UNICODE_STRING) == 16, "x64 counted string");

// ProcessBasicInformation needs exactly the size of PROCESS_BASIC_INFORMATION;
// ProcessImageFileName gives a UNICODE_STRING followed by its text (the kernel's device form of
// the path), or STATUS_INFO_LENGTH_MISMATCH with the size needed in `returnLength`.
typedef NTSTATUS(WINAPI* PFN_NTQUERYINFORMATIONPROCESS)(HANDLE process, PROCESSINFOCLASS informationClass,
                                                        PVOID information, ULONG length, PULONG returnLength);
