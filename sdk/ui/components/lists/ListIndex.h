// Index checks shared by the list models.
#pragma once
#include <cstdint>

namespace Qvist::XUL {

// Throws std::out_of_range with the text "invalid vector<T> subscript", which callers and their
// logs know.
[[noreturn]] void throwBadSubscript();

// v[index] when the index lies inside v, otherwise the out-of-range error above.
template <class V> auto& checkedAt(V& v, uint64_t index) {
    if (index >= v.size())
        throwBadSubscript();
    return v[index];
}

} // namespace Qvist::XUL
