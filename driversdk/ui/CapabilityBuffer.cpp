#include "CapabilityBuffer.h"

#include <algorithm>
#include <vector>

namespace Qvist {

std::wstring CapabilityBuffer::text(size_t index, size_t width) const {
    // Copied out unit by unit: the caller's buffer need not be aligned for WCHAR.
    std::vector<WCHAR> units(width);
    std::memcpy(units.data(), slot(index, width), width * sizeof(WCHAR));
    const auto end = std::find(units.begin(), units.end(), WCHAR(0));
    return std::wstring(units.begin(), end);
}

void CapabilityBuffer::putText(size_t index, size_t width, const std::wstring& text) {
    if (width == 0)
        return;
    std::vector<WCHAR> units(width, WCHAR(0));
    std::copy_n(text.begin(), std::min(text.size(), width - 1), units.begin());
    std::memcpy(slot(index, width), units.data(), width * sizeof(WCHAR));
}

} // namespace Qvist
