// How a container places its children across the layout's main axis.
#pragma once
#include <cstdint>

namespace Qvist::XUL {

enum class Alignment : int32_t {
    Stretch = 0,
    Start = 1,
    Center = 2,
    End = 3,
};

} // namespace Qvist::XUL
