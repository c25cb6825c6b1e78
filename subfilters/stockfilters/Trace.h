// The trace line every subfilter writes as its applyFilter starts, and the warning lines of the
// layout subfilters.
#pragma once

namespace Qvist::Stock {

// "Entering <function>" on the process logger, without file and line, when its Trace level is
// on; `function` names the class's applyFilter, as "SubfilterBlankPage::applyFilter".
void traceApplyFilter(const char* function);

// The text on the process logger at the Warning level, when that level is on.
void warn(const char* text);

} // namespace Qvist::Stock
