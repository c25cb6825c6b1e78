/*
 * Maps list rows to model positions through a sorted vector without duplicates. The binary
 * searches depend on that order, which inserting at the lower bound and shifting whole tails both
 * preserve.
 */
#include "ui/components/peers/win32/ShownRows.h"

#include <algorithm>

namespace Qvist::XUL {

int ShownRows::rowOf(uint64_t index) const {
    auto at = std::lower_bound(indices_.begin(), indices_.end(), index);
    return at != indices_.end() && *at == index ? static_cast<int>(at - indices_.begin()) : -1;
}

bool ShownRows::indexOf(int64_t row, uint64_t& index) const {
    if (row < 0 || static_cast<uint64_t>(row) >= indices_.size())
        return false;
    index = indices_[static_cast<size_t>(row)];
    return true;
}

void ShownRows::entryInserted(uint64_t index) {
    // With 2, 5, 7 shown, an insertion at 5 gives 2, 6, 8; the new entry itself is not shown until
    // `show` is called.
    for (uint64_t& shown : indices_)
        if (shown >= index)
            ++shown;
}

void ShownRows::entryRemoved(uint64_t index) {
    // Only greater positions move; `hide` is what takes out the row of `index` itself.
    for (uint64_t& shown : indices_)
        if (shown > index)
            --shown;
}

int ShownRows::show(uint64_t index) {
    auto at = std::lower_bound(indices_.begin(), indices_.end(), index);
    if (at != indices_.end() && *at == index)
        return -1;
    int row = static_cast<int>(at - indices_.begin());
    indices_.insert(at, index);
    return row;
}

int ShownRows::hide(uint64_t index) {
    int row = rowOf(index);
    if (row >= 0)
        indices_.erase(indices_.begin() + row);
    return row;
}

} // namespace Qvist::XUL
