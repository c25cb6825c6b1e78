// The type name of the framework exception a call throws, for tests of errors made from a text.
#pragma once
#include "core/Exception.h"

#include <functional>
#include <string>

namespace QvTesting {

// Empty when the call throws nothing.
inline std::string exceptionName(const std::function<void()>& f) {
    try {
        f();
    } catch (const Qvist::Exception& e) {
        return e.name();
    }
    return "";
}

} // namespace QvTesting
