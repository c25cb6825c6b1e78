/*
 * Pops the counted pages, stopping early at an empty buffer; the count ends at 0 either way.
 */
#include "PlacedPages.h"

namespace Qvist::Stock {

void PlacedPages::drop(PageList& work) {
    for (; count_ > 0 && !work.empty(); --count_)
        work.pop_front();
    count_ = 0;
}

} // namespace Qvist::Stock
