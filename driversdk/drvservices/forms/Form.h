// One entry of the spooler's forms database: a form name and a paper size in thousandths of a
// millimetre.
#pragma once
#include <cstdint>
#include <string>

namespace Qvist {

struct Form {
    std::wstring name;
    int32_t width = 0;
    int32_t height = 0;
};

} // namespace Qvist
