// The exports of the driver UI entry: the class objects of its three class ids, the unload
// question and the library's entry point.
#include "UIClassFactory.h"

#include "pwdutils/SystemInfo.h"

#include <libloaderapi.h>
#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <string>

namespace {

// The print system's OEM UI plug-in, OEM print-ticket provider and the OEM UI extension of its
// XPS document converter; no object here answers the last one's interface.
const CLSID kClassIds[] = {
    {0xABCE80D7, 0x9F46, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}},
    {0x91723892, 0x45D2, 0x48E2, {0x9E, 0xC9, 0x56, 0x23, 0x79, 0xDA, 0xF9, 0x92}},
    {0x4E144300, 0x5B43, 0x4288, {0x93, 0x2A, 0x5E, 0x4D, 0xD6, 0xD8, 0x2B, 0xED}},
};

// Set when the library keeps itself loaded for the life of the process.
std::atomic<bool> selfReferenced{false};

bool isServedClass(REFCLSID classId) {
    return std::any_of(std::begin(kClassIds), std::end(kClassIds),
                       [&](const CLSID& known) { return IsEqualGUID(known, classId); });
}

// Outside the shell process the library stays loaded until the process ends: applications
// unload and reload the driver UI entry many times, and its process-wide state must live on.
void keepLoadedOutsideShell() {
    std::string name = Qvist::getAppProcessName();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.find("explorer.exe") != std::string::npos)
        return;
    HMODULE self = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           reinterpret_cast<LPCWSTR>(&keepLoadedOutsideShell), &self))
        selfReferenced = true;
}

} // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!isServedClass(classId))
        return CLASS_E_CLASSNOTAVAILABLE;
    return Qvist::UIClassFactory::getClassObject(iid, object);
}

extern "C" HRESULT DllCanUnloadNow() {
    return Qvist::UIClassFactory::serverLocks() != 0 ? S_FALSE : S_OK;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        try {
            keepLoadedOutsideShell();
        } catch (...) {
            // The library loads either way; it can only be unloaded sooner.
        }
    }
    return TRUE;
}
