// The spooler stand-in's entry points as a program reaches them: "winspool.drv" loaded from the
// build's program folder and its functions looked up by name.
#pragma once
#include "testing/PlatformRoot.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace QvTesting {

inline void* spoolerLibrary() {
    static void* lib = dlopen((binDir() + "/winspool.drv").c_str(), RTLD_NOW | RTLD_LOCAL);
    return lib;
}

template <class F> F* spoolerEntry(const char* name) {
    void* sym = dlsym(spoolerLibrary(), name);
    if (!sym)
        ADD_FAILURE() << "no entry point " << name;
    return reinterpret_cast<F*>(sym);
}

} // namespace QvTesting

// The spooler's entry point of that name, typed as the header declares it: SPOOL(OpenPrinterW)(...).
#define SPOOL(name) (::QvTesting::spoolerEntry<decltype(::name)>(#name))
