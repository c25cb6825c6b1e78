#include "pdlsupport/PJLWriter.h"

namespace Qvist {

void PJLWriter::writePaperAndImageOptions(JobOptions&) {}

} // namespace Qvist
