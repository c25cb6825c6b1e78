// The model families of the product line, in the order of the model switches
// "orvelle.model.<model>.enable": model numbers, then one device code name and one family code.
#pragma once
#include <array>

namespace Qvist {

extern const std::array<const char*, 31> kProductModels;

} // namespace Qvist
