#include "pdlsupport/PJLWriter.h"

namespace Qvist {

// The fax lines: none yet.
void PJLWriter::writeFax(SmartPtr<OutputStream>, Job) {}

} // namespace Qvist
