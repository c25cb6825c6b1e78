#include "PointAndPrintCallbacks.h"

#include "winerror.h"

extern "C" {

DWORD WINAPI GenerateCopyFilePaths(LPCWSTR, LPCWSTR, LPBYTE, DWORD, LPWSTR, LPDWORD, LPWSTR, LPDWORD, DWORD) {
    return ERROR_SUCCESS;
}

BOOL WINAPI SpoolerCopyFileEvent(LPWSTR, LPWSTR, DWORD) {
    return TRUE;
}
}
