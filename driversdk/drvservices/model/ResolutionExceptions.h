// The two products of the "MERVALE" family that never print at the higher resolution, as their
// devices report them (letter case included). Placeholder product data.
#pragma once
#include <array>
#include <string>

namespace Qvist {

extern const std::array<const char*, 2> kResolutionExceptions;

// Whether `product` is one of them, compared exactly.
bool isResolutionException(const std::wstring& product);

} // namespace Qvist
