// Which model entries a list control shows, one per row in ascending model order, and the
// renumbering that keeps each row on its own entry when entries come and go before it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace Qvist::XUL {

class ShownRows {
public:
    size_t size() const { return indices_.size(); }
    bool empty() const { return indices_.empty(); }
    const std::vector<uint64_t>& indices() const { return indices_; }

    // The model position row `row` shows; nothing for a row that does not exist.
    std::optional<uint64_t> at(int64_t row) const {
        if (row < 0 || static_cast<uint64_t>(row) >= indices_.size())
            return std::nullopt;
        return indices_[static_cast<size_t>(row)];
    }
    // The first row whose model position is `index` or greater; size() when there is none.
    size_t firstAtOrAfter(uint64_t index) const {
        return static_cast<size_t>(std::lower_bound(indices_.begin(), indices_.end(), index) -
                                   indices_.begin());
    }
    // The row that shows `index`, if any.
    std::optional<size_t> rowOf(uint64_t index) const {
        size_t r = firstAtOrAfter(index);
        return r < indices_.size() && indices_[r] == index ? std::optional<size_t>(r) : std::nullopt;
    }

    // A new entry came into the model at `index`: the entries at or after it move up one.
    void entryInserted(uint64_t index) {
        for (uint64_t& i : indices_)
            if (i >= index)
                ++i;
    }
    // The entry at `index` left the model: its row if it was shown; the later entries move down one.
    std::optional<size_t> entryRemoved(uint64_t index) {
        std::optional<size_t> row = drop(index);
        for (uint64_t& i : indices_)
            if (i > index)
                --i;
        return row;
    }
    // Shows `index` at its ascending place: the new row, or nothing when it is shown already.
    std::optional<size_t> show(uint64_t index) {
        size_t r = firstAtOrAfter(index);
        if (r < indices_.size() && indices_[r] == index)
            return std::nullopt;
        indices_.insert(indices_.begin() + static_cast<std::ptrdiff_t>(r), index);
        return r;
    }
    // Stops showing `index`: the row it had, or nothing when it was not shown.
    std::optional<size_t> drop(uint64_t index) {
        std::optional<size_t> r = rowOf(index);
        if (r)
            indices_.erase(indices_.begin() + static_cast<std::ptrdiff_t>(*r));
        return r;
    }

private:
    std::vector<uint64_t> indices_;
};

} // namespace Qvist::XUL
