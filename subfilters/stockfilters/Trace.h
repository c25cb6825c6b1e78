// The trace line every subfilter writes as its applyFilter starts.
#pragma once

namespace Qvist::Stock {

// "Entering <function>" on the process logger, without file and line, when its Trace level is
// on; `function` names the class's applyFilter, as "SubfilterBlankPage::applyFilter".
void traceApplyFilter(const char* function);

} // namespace Qvist::Stock
