// The life of a property sheet on its host, the same for document and device sheets: each open
// sheet counts one in the host configuration's "running"; the last one to close asks the host's
// run loop to stop and quits it; every closing sheet relinquishes the host, which leaves the host
// list only once no sheet is open on it.
#pragma once
#include "core/SmartPtr.h"
#include "model/QvistObj.h"

#include <functional>

namespace Qvist::SheetLife {

// One more sheet open on the host; called before the host runs.
void open(UIHost& host);
// One sheet fewer: when it was the last, `onLast` runs first, then "doQuit" is set to "True" and
// the host quits. The holder is relinquished in every case.
void close(const SmartPtr<QvistObj>& holder, const std::function<void()>& onLast);

} // namespace Qvist::SheetLife
