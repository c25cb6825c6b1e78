// The print speed of each model, as device capabilities report it: the model identifier as the
// device settings hold it ("ModelNumber") and the pages per minute. "Universal" stands for a
// device whose model was not recognised.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Qvist {

struct PrintRate {
    const char* modelNumber;
    uint32_t pagesPerMinute;
};

extern const std::array<PrintRate, 142> kPrintRates;

// The row whose identifier equals the whole of `modelNumber`, letter case included; null when
// the table has none.
const PrintRate* findPrintRate(const std::string& modelNumber);

} // namespace Qvist
