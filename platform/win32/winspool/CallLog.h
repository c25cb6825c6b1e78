// What this process's spooler calls did: the call record, injected failures and call delays.
#pragma once
#include "qvplatform/Spooler.h"

#include <optional>
#include <string>
#include <type_traits>

namespace QvSpool {

// One entry-point call, from entry to return: records both, applies the function's delay and
// answers whether a failure was injected for it.
class CallScope {
public:
    CallScope(const char* function, const std::wstring& printer, HANDLE handle);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    // An injected error for this call (and the value, key or form name it concerns), if any.
    std::optional<uint32_t> injected(const std::wstring& name = L"");
    // Notes the byte count a data call was given.
    void noteBytes(uint32_t bytes);
    // Notes the result and passes it on.
    template <class R> R result(R r) {
        result_ = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(toPointer(r)));
        return r;
    }

private:
    template <class R> static const void* toPointer(R r) {
        if constexpr (std::is_pointer_v<R>)
            return r;
        else
            return reinterpret_cast<const void*>(static_cast<uintptr_t>(r));
    }
    const char* function_;
    std::wstring printer_;
    size_t index_;
    uint64_t epoch_;
    uint32_t result_ = 0;
};

uint32_t currentThreadId();

// The most bytes one WritePrinter on `printer` takes (0: no limit).
uint32_t writeLimit(const std::wstring& printer);

} // namespace QvSpool
