// The pages at the front of a layout subfilter's work buffer that it has placed on a sheet
// already. They leave the buffer when the next page comes rather than at once, because the
// pipeline labels the sheets a call emits with the events of the pages its work buffer still
// holds: the first sheet of a document so keeps its document's start.
#pragma once
#include "pipeline/PageProcessBuffer.h"

#include <cstddef>

namespace Qvist::Stock {

class PlacedPages {
public:
    void add(size_t pages) { count_ += pages; }
    size_t count() const { return count_; }
    // The pages of the buffer not placed yet.
    size_t waiting(const PageList& work) const { return work.size() > count_ ? work.size() - count_ : 0; }
    // Releases the placed pages from the front of the buffer.
    void drop(PageList& work);

private:
    size_t count_ = 0;
};

} // namespace Qvist::Stock
