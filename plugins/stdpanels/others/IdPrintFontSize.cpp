#include "others/IdPrintFontSize.h"

#include <charconv>
#include <cstdint>

namespace Qvist {

namespace {

constexpr int32_t kSmallest = 6;

} // namespace

std::string idPrintFontSize(const std::string& typed) {
    const size_t start = typed.find_first_not_of(" \t");
    if (start == std::string::npos)
        return std::to_string(kSmallest);
    const char* first = typed.data() + start;
    if (*first == '+')
        ++first;
    int32_t size = 0;
    const auto [end, error] = std::from_chars(first, typed.data() + typed.size(), size);
    if (error != std::errc() || size < kSmallest)
        size = kSmallest;
    return std::to_string(size);
}

} // namespace Qvist
