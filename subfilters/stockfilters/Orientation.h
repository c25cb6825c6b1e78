// Orientation names: "Portrait", "Landscape" and their reversed forms "ReversePortrait" and
// "ReverseLandscape", which compare by kind without their prefix.
#pragma once
#include <string>

namespace Qvist::Stock {

// The text without its leading "Reverse"; any text that does not begin with exactly
// "Reverse" (a short text beginning with "R" among them) unchanged.
std::string dropReversePrefix(const std::string& orientation);

} // namespace Qvist::Stock
