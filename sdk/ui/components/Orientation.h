// The direction of every widget that has one.
#pragma once
#include <cstdint>

namespace Qvist::XUL {

enum class Orientation : int32_t {
    Horizontal = 0,
    Vertical = 1,
};

} // namespace Qvist::XUL
