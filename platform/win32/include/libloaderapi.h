// Libraries loaded at run time. Names without a folder are looked for in the program's folder
// (where the project puts every library), then the current folder; the system's library names
// ("Kernel32.dll", "advapi32.dll", ...) are this stand-in itself. See qvplatform/Libraries.h.
#pragma once
#include "windef.h"

#define DONT_RESOLVE_DLL_REFERENCES 0x00000001
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008

// The reasons a library's exported entry point "DllMain" is called with: attach on the first
// load of the library, detach when the last reference goes.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004

#ifdef __cplusplus
extern "C" {
#endif

// Callers cast it to the entry point's real type; void(*)(void) is the one function type
// that the compiler lets such casts use without a warning.
typedef void(WINAPI* FARPROC)(void);

HMODULE LoadLibraryW(LPCWSTR fileName);
// A library's own dependencies are always found next to it first (the project's libraries carry
// that search path), so LOAD_WITH_ALTERED_SEARCH_PATH changes nothing.
HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE reserved, DWORD flags);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
// A module already loaded (no reference taken); null gives the program itself.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
// The module by name, or with GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS the one holding the address
// that `moduleName` then is. A reference is taken unless the flags say UNCHANGED_REFCOUNT; with
// PIN the module stays loaded until the process ends.
BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module);
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

#ifdef __cplusplus
}
#endif
