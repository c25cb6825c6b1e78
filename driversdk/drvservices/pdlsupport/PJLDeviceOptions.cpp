#include "pdlsupport/PJLWriter.h"

namespace Qvist {

// Copies, accounting and device lines: none yet.
void PJLWriter::writeDeviceOptions(JobOptions&) {}

} // namespace Qvist
