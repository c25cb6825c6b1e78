// The driver UI entry loaded directly, with its two exports, for the tests of the class factory.
#pragma once
#include "OemShellFixture.h"

#include <libloaderapi.h>
#include <objbase.h>

#include <gtest/gtest.h>

namespace QvTesting {

typedef HRESULT (*GetClassObjectFunction)(REFCLSID, REFIID, void**);
typedef HRESULT (*CanUnloadNowFunction)();

class LoadedLibrary {
public:
    LoadedLibrary() : module(LoadLibraryW(kOemShell)) {
        if (!module)
            return;
        getClassObject =
            reinterpret_cast<GetClassObjectFunction>(GetProcAddress(module, "DllGetClassObject"));
        canUnloadNow = reinterpret_cast<CanUnloadNowFunction>(GetProcAddress(module, "DllCanUnloadNow"));
    }
    ~LoadedLibrary() {
        if (module)
            FreeLibrary(module);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool ready() const { return getClassObject && canUnloadNow; }

    // A class factory of the OEM UI plug-in class id; null when none was given.
    IClassFactory* factory() const {
        void* object = nullptr;
        getClassObject(kOemUiClass, IID_IClassFactory, &object);
        return static_cast<IClassFactory*>(object);
    }

    static constexpr CLSID kOemUiClass = {
        0xABCE80D7, 0x9F46, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};

    HMODULE module;
    GetClassObjectFunction getClassObject = nullptr;
    CanUnloadNowFunction canUnloadNow = nullptr;
};

} // namespace QvTesting
