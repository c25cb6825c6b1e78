// Kernel functions: last error and the process heap.
#pragma once
#include "windef.h"
#include "winerror.h"

#ifdef __cplusplus
extern "C" {
#endif

DWORD GetLastError(void);
// number * numerator / denominator with a 64-bit intermediate, rounded half away from zero; -1 when
// the denominator is 0 or the result does not fit.
int MulDiv(int number, int numerator, int denominator);
void SetLastError(DWORD code);

#define HEAP_NO_SERIALIZE 0x00000001
#define HEAP_GENERATE_EXCEPTIONS 0x00000004
#define HEAP_ZERO_MEMORY 0x00000008
#define HEAP_REALLOC_IN_PLACE_ONLY 0x00000010

HANDLE GetProcessHeap(void);
LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T bytes);
SIZE_T HeapSize(HANDLE heap, DWORD flags, LPCVOID block);
BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block);

// Global memory blocks, counted in the window manager's census until freed. A fixed block's
// handle is its address; a moveable block's address comes from GlobalLock.
typedef HANDLE HGLOBAL;
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL mem);
// TRUE while the block stays locked; FALSE with NO_ERROR once unlocked, with ERROR_NOT_LOCKED
// when it was not locked.
BOOL GlobalUnlock(HGLOBAL mem);
// NULL once freed; the handle itself, with ERROR_INVALID_HANDLE, for one that is not live.
HGLOBAL GlobalFree(HGLOBAL mem);
SIZE_T GlobalSize(HGLOBAL mem);

// The user of the process: TRUE with the length written (with the terminator) in *size, or
// FALSE with ERROR_INSUFFICIENT_BUFFER and the size needed.
BOOL GetUserNameW(LPWSTR buffer, LPDWORD size);

// Private profile files ("[section]" and "key=value" lines). Section and key names compare
// without case; a value loses its surrounding blanks and one pair of surrounding quotes. A
// file, section or key that is missing gives the default (without its trailing blanks, "" for
// null). The text is cut to size - 1 characters and terminated; the result is the number of
// characters copied. A file named without a folder lies in the Windows folder. Files are read as
// ANSI (the ANSI code page) unless they start with the UTF-16LE byte-order mark.
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out, DWORD size,
                               LPCWSTR file);
// Replaces or adds "key=value" in the section, creating the file and the section when missing; a
// null value removes the key, a null key the whole section. The file keeps its encoding (new
// files are ANSI). FALSE with the last error when the file's folder does not exist or the file
// cannot be written.
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);
// Replaces every entry of the section with `entries` ("key=value" texts, each terminated, the
// list ended by an empty one), creating the file and the section when missing, in one write.
BOOL WritePrivateProfileSectionW(LPCWSTR section, LPCWSTR entries, LPCWSTR file);

#ifdef __cplusplus
}
#endif
