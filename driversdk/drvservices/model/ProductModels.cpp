#include "model/ProductModels.h"

namespace Qvist {

const std::array<const char*, 31> kProductModels = {
    "2025", "2030", "2035", "2540", "3045", "3050", "3555", "3560",    "4065", "4070", "4575",
    "5080", "5585", "6090", "6095", "7010", "7020", "7030", "7540",    "8050", "8060", "8570",
    "9080", "9090", "1115", "1125", "1135", "1145", "1155", "brindle", "kvx"};

} // namespace Qvist
