// The stage of the page pipeline a filter joins.
#pragma once

namespace Qvist {

enum SubfilterValidNodeType {
    PRE_SPLIT = 2, // the pre-split stage, which may turn one page into several or hold pages
    PER_PAGE = 3,  // the per-page stage, one page at a time
    WRITER = 4,    // a writer filter
    BOTH_PAGE = 5, // both page stages
};

} // namespace Qvist
