#include "pdlsupport/EcoModels.h"

namespace Qvist {

const std::array<const char*, 2> kEcoModels = {"QV-E2510", "QV-E3015"};

} // namespace Qvist
