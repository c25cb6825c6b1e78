#include "pdlsupport/PJLWriter.h"

namespace Qvist {

// Authentication, print mode and user identity: no lines yet.
void PJLWriter::writeIdentityOptions(JobOptions&) {}

} // namespace Qvist
