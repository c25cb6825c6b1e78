// The message of the registry error a call throws, for tests.
#pragma once
#include "core/RegistryError.h"

#include <string>

namespace QvTesting {

// The message of the RegistryError `fn` throws, or "none".
template <class F> std::wstring errorOf(F fn) {
    try {
        fn();
    } catch (const Qvist::RegistryError& e) {
        return e.what();
    }
    return L"none";
}

} // namespace QvTesting
