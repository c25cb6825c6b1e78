// Named file mappings backed by the paging file: sections of memory that processes share by
// name.
#pragma once
#include "synchapi.h"
#include "windef.h"

#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define FILE_MAP_WRITE 0x0002
#define FILE_MAP_READ 0x0004
#define FILE_MAP_ALL_ACCESS 0x000F001F

#ifdef __cplusplus
extern "C" {
#endif

// Only sections backed by the paging file (`file` INVALID_HANDLE_VALUE) are made. A new
// section is zero-filled; a name that is taken gives a handle to the existing section with
// ERROR_ALREADY_EXISTS. The section lives while a handle or a view of it is open in the
// process that made it: with its last one its name is free again (a process that opened it by
// name keeps its views).
HANDLE CreateFileMappingW(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCWSTR name);
// ERROR_FILE_NOT_FOUND when no section has the name.
HANDLE OpenFileMappingW(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name);
// A view from `offset` of `bytes` bytes (0: to the section's end); it keeps the section alive
// until UnmapViewOfFile.
LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes);
BOOL UnmapViewOfFile(LPCVOID address);

#ifdef __cplusplus
}
#endif
