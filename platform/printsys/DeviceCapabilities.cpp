/*
 * Asks a driver entry point for device capabilities in the usual two steps, first for the count
 * and then for the entries. The buffer is prefilled and followed by guard bytes, so that a caller
 * can tell which entries were written and whether the driver wrote past the end.
 */
#include "DeviceCapabilities.h"

#include <wingdi.h>

#include <algorithm>
#include <cstring>

namespace QvPrintSys {

// Bytes in one entry of the list; 0 for a capability not known here, which leaves no room for
// entries.
size_t DeviceCapabilities::entrySize(WORD capability) {
    switch (capability) {
    case DC_BINS:
        return sizeof(WORD);
    case DC_BINNAMES:
        return 24 * sizeof(WCHAR);
    case DC_PERSONALITY:
        return 32 * sizeof(WCHAR);
    case DC_PAPERNAMES:
    case DC_MEDIAREADY:
        return 64 * sizeof(WCHAR);
    case DC_ENUMRESOLUTIONS:
        return 2 * sizeof(int32_t);
    case DC_NUP:
        return sizeof(DWORD);
    default:
        return 0;
    }
}

DeviceCapabilities::Call DeviceCapabilities::call(WORD capability, void* output, DWORD previous,
                                                  DWORD initial) {
    Call answer;
    answer.result = initial;
    // The result goes in holding the initial value, so a driver that leaves it alone is visible.
    answer.code = entry_.deviceCapabilities(capability, output, previous, &answer.result);
    return answer;
}

// The optional callback runs between the two calls. A failed count is taken as 0, but the second
// call is still made.
DeviceCapabilities::List DeviceCapabilities::list(WORD capability, DWORD previous,
                                                  const std::vector<std::wstring>& coreNames,
                                                  const std::function<void()>& between) {
    List answer;
    answer.count = call(capability, nullptr, previous);
    if (between)
        between();
    const size_t size = entrySize(capability);
    const size_t count = FAILED(answer.count.code) ? 0 : answer.count.result;
    std::vector<unsigned char> buffer(count * size, kFiller);
    buffer.insert(buffer.end(), kGuardBytes, kGuard);
    const size_t width = size / sizeof(WCHAR);
    // Core names go into the first slots, cut to the slot's width and padded with zeros; surplus
    // names are dropped.
    for (size_t i = 0; i < std::min(coreNames.size(), count); ++i) {
        std::vector<WCHAR> slot(width, WCHAR(0));
        std::copy_n(coreNames[i].begin(), std::min(coreNames[i].size(), width), slot.begin());
        std::memcpy(buffer.data() + i * size, slot.data(), size);
    }
    answer.fill = call(capability, buffer.data(), previous);
    answer.guardIntact = std::all_of(buffer.end() - kGuardBytes, buffer.end(),
                                     [](unsigned char byte) { return byte == kGuard; });
    // The guard is cut off once it has been checked.
    buffer.resize(count * size);
    answer.entries = std::move(buffer);
    return answer;
}

// A name that fills its slot has no terminator, so the search stops at the slot's width.
std::wstring DeviceCapabilities::List::text(size_t index, size_t width) const {
    std::vector<WCHAR> slot(width);
    std::memcpy(slot.data(), entries.data() + index * width * sizeof(WCHAR), width * sizeof(WCHAR));
    return std::wstring(slot.begin(), std::find(slot.begin(), slot.end(), WCHAR(0)));
}

// True if the entry still holds only filler bytes.
bool DeviceCapabilities::List::untouched(size_t index, size_t size) const {
    const auto begin = entries.begin() + static_cast<std::ptrdiff_t>(index * size);
    return std::all_of(begin, begin + static_cast<std::ptrdiff_t>(size),
                       [](unsigned char byte) { return byte == kFiller; });
}

} // namespace QvPrintSys
