// A program that returns from main while its threads still use kernel objects: the process
// must end cleanly (exit status 0) whatever they were doing.
#include "windows.h"

namespace {
DWORD WINAPI churn(LPVOID) {
    for (;;) {
        HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        WaitForSingleObject(e, 1);
        CloseHandle(e);
        GetTickCount64();
    }
}
} // namespace

int main() {
    for (int i = 0; i < 4; ++i)
        CloseHandle(CreateThread(nullptr, 0, churn, nullptr, 0, nullptr));
    Sleep(20);
    return 0;
}
