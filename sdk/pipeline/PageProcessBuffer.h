// The three page lists of a filter: the pages it holds (work), the pages it is given (input)
// and the pages it emits (output).
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/PageElementCache.h"

#include <list>

namespace Qvist {

using PageList = std::list<SmartPtr<PageElementCache>>;

class PageProcessBuffer {
public:
    PageProcessBuffer() = default;
    ~PageProcessBuffer() = default;

    PageList work;
    PageList input;
    PageList output;
};

} // namespace Qvist
