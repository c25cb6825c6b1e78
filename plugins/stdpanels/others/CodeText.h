// The characters a department or project code may hold: ASCII letters and digits, "-", "." and
// "_".
#pragma once
#include <string>

namespace Qvist {

// Removes every other character; the rest keep their order.
void keepCodeCharacters(std::wstring& text);

} // namespace Qvist
