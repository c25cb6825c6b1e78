// Model names compare in upper case made of the letters a to z alone: every other character,
// accented letters included, stays as it is.
#pragma once
#include <string>

namespace Qvist {

std::string upperAscii(std::string text);
std::wstring upperAscii(std::wstring text);

} // namespace Qvist
