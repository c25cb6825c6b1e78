// The error of the registry and printer-data accessors. Not an Exception: handlers for
// Qvist::Exception let it pass.
#pragma once
#include "core/Base.h"

#include <string>

namespace Qvist {

class RegistryError : public Base {
public:
    explicit RegistryError(const std::wstring& text) : message_(L"RegistryError: " + text) {}
    RegistryError(const RegistryError&) = default;
    RegistryError& operator=(const RegistryError&) = default;

    const std::wstring& what() const { return message_; }

private:
    std::wstring message_;
};

} // namespace Qvist
