#include "pdlsupport/ShortMarginModels.h"

namespace Qvist {

const std::array<const char*, 23> kShortMarginModels = {
    "QV-2515", "QV-2520", "QV-2525", "QV-3030", "QV-3035", "QV-3040", "QV-3545", "QV-3550",
    "QV-4055", "QV-4060", "QV-4565", "QV-4570", "QV-5075", "QV-5080", "QV-5585", "QV-5590",
    "QV-6095", "QV-6100", "QV-6505", "QV-6510", "QV-7015", "QV-7020", "QV-7525"};

} // namespace Qvist
