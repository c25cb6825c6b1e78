// Stands in for the browser's protected-mode file broker (tests load it as "ieframe.dll"): opens
// files with the ordinary call and counts how often it was asked.
#include <windows.h>

extern "C" {
int brokerOpens = 0;
}

extern "C" HANDLE IECreateFile(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES attributes,
                               DWORD disposition, DWORD flags, HANDLE templateFile) {
    ++brokerOpens;
    return CreateFileW(name, access, share, attributes, disposition, flags, templateFile);
}
