// Stands in for the browser's protected-mode file broker (tests load it as "ieframe.dll"): opens
// files with the ordinary call, as a process of its own at medium integrity would, and counts how
// often it was asked.
#include "qvplatform/Integrity.h"

#include <windows.h>

extern "C" {
int brokerOpens = 0;
}

extern "C" HANDLE IECreateFile(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES attributes,
                               DWORD disposition, DWORD flags, HANDLE templateFile) {
    ++brokerOpens;
    const QvPlatform::Integrity::BrokerCall asBroker;
    return CreateFileW(name, access, share, attributes, disposition, flags, templateFile);
}
