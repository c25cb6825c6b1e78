// Fixed-size character arrays inside Windows structures hold 16-bit units; these copy wide
// text into and out of them.
#pragma once
#include <cstddef>
#include <string>

namespace Qvist {

// The units up to the first zero unit or the capacity, whichever comes first.
std::wstring fromUnitArray(const char16_t* units, size_t capacity);
// Copies the text, cut to capacity - 1 units, and always terminates it.
void toUnitArray(const std::wstring& text, char16_t* units, size_t capacity);

} // namespace Qvist
