// The eco models of the printer family, whose thin-line setting is the opposite switch: values of
// the "ModelNumber" setting. Driver data: one list, read by the thin-line getter of the PJL header.
#pragma once
#include <array>

namespace Qvist {

extern const std::array<const char*, 2> kEcoModels;

} // namespace Qvist
