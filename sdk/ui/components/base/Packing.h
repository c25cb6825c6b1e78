// How a container places the group of its children along the layout's main axis when they do
// not fill it.
#pragma once
#include <cstdint>

namespace Qvist::XUL {

enum class Packing : int32_t {
    Start = 0,
    Center = 1,
    End = 2,
};

} // namespace Qvist::XUL
