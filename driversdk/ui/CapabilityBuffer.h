// The caller's output buffer of a device-capability list: numbers written one after another,
// and fixed-width text slots that are read and written within their width and always left
// terminated. The buffer carries no size; the caller sized it from the count query.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace Qvist {

class CapabilityBuffer {
public:
    explicit CapabilityBuffer(void* output) : output_(static_cast<unsigned char*>(output)) {}

    // False for the count query, which comes without a buffer.
    bool given() const { return output_ != nullptr; }

    // The values from the buffer's start, each in its own type's width.
    template <class Range> void putValues(const Range& values) {
        size_t offset = 0;
        for (const auto& value : values) {
            std::memcpy(output_ + offset, &value, sizeof value);
            offset += sizeof value;
        }
    }

    // The text of slot `index` of `width` characters, up to its first zero character and never
    // beyond the slot.
    std::wstring text(size_t index, size_t width) const;
    // Writes at most width - 1 characters of the text into slot `index` and fills the rest of the
    // slot with zero characters, so that a name of full length is still terminated.
    void putText(size_t index, size_t width, const std::wstring& text);

private:
    WCHAR* slot(size_t index, size_t width) const {
        return reinterpret_cast<WCHAR*>(output_ + index * width * sizeof(WCHAR));
    }

    unsigned char* output_;
};

} // namespace Qvist
