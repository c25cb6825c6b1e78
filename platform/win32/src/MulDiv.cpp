/*
 * Multiplies two ints in 64 bits, so the product cannot overflow, and divides by a third, with -1
 * for a zero divisor or a quotient outside int.
 */
#include "winbase.h"

#include <cstdint>
#include <limits>

extern "C" int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    int64_t quotient = product / denominator;
    const int64_t remainder = product % denominator;
    // Halves round away from zero: compare twice the remainder with the divisor, in magnitude.
    const uint64_t twice = 2 * static_cast<uint64_t>(remainder < 0 ? -remainder : remainder);
    const uint64_t divisor =
        static_cast<uint64_t>(denominator < 0 ? -static_cast<int64_t>(denominator) : denominator);
    // 7 * 1 / 2 leaves 3 remainder 1; twice 1 reaches 2, giving 4, and -7 gives -4.
    if (twice >= divisor)
        quotient += (product < 0) != (denominator < 0) ? -1 : 1;
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(quotient);
}
