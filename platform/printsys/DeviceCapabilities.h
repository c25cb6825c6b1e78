// Device capabilities as an application asks the print system for them through a driver UI
// entry: one question with the core driver's own answer passed on, and a list in two calls, the
// count query and then a buffer of exactly that many entries, followed by guard bytes that show
// any write past its end.
#pragma once
#include "DriverUiEntry.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace QvPrintSys {

class DeviceCapabilities {
public:
    // What a caller leaves in the result location before a call.
    static constexpr DWORD kUnset = 0xA5A5A5A5;
    // The filler of a new buffer (the caller does not zero it) and of the guard bytes.
    static constexpr unsigned char kFiller = 0xAB;
    static constexpr unsigned char kGuard = 0xCD;
    static constexpr size_t kGuardBytes = 64;

    struct Call {
        HRESULT code = E_FAIL;
        DWORD result = kUnset;
    };
    struct List {
        Call count;
        Call fill;
        // The buffer of the fill call, without its guard bytes.
        std::vector<unsigned char> entries;
        bool guardIntact = false;

        // The text of entry `index` of `width` characters up to its first zero, or the whole slot.
        std::wstring text(size_t index, size_t width) const;
        // Whether entry `index` of `size` bytes still holds the filler throughout.
        bool untouched(size_t index, size_t size) const;
    };

    explicit DeviceCapabilities(DriverUiEntry& entry) : entry_(entry) {}

    Call call(WORD capability, void* output = nullptr, DWORD previous = 0, DWORD initial = kUnset);
    // The two calls, both with the core's answer `previous`. `coreNames` are the core driver's
    // own names that DC_PAPERNAMES finds in the buffer; `between` runs between the two calls.
    List list(WORD capability, DWORD previous, const std::vector<std::wstring>& coreNames = {},
              const std::function<void()>& between = {});

    // The bytes of one entry of a capability's list; 0 for a capability that is no list.
    static size_t entrySize(WORD capability);

private:
    DriverUiEntry& entry_;
};

} // namespace QvPrintSys
