// The table of which model entries a list control shows: the model index of each control row,
// ascending. Hidden entries have no row, so rows and model indexes are mapped through it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Qvist::XUL {

class ShownRows {
public:
    // The row showing model index `index`, or -1.
    int rowOf(uint64_t index) const;
    // The model index of a row; false for a row that shows none (-1, past the end).
    bool indexOf(int64_t row, uint64_t& index) const;
    // A new model entry at `index`: the shown entries from it on move one place down the model.
    void entryInserted(uint64_t index);
    // The model entry at `index` went: the shown entries after it move one place up.
    void entryRemoved(uint64_t index);
    // Shows `index` at its ascending place; the row it got, or -1 when it was shown already.
    int show(uint64_t index);
    // Stops showing `index`; the row it had, or -1 when it was not shown.
    int hide(uint64_t index);

    const std::vector<uint64_t>& indices() const { return indices_; }
    std::size_t size() const { return indices_.size(); }

private:
    std::vector<uint64_t> indices_;
};

} // namespace Qvist::XUL
