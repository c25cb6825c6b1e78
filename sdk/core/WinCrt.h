// Results of the Windows C run time that stored texts, peers and callers rely on, and that
// the Linux run time gives differently. Code that needs one of these results calls these
// helpers instead of the local run time.
#pragma once
#include <cstdint>
#include <string>

namespace Qvist::WinCrt {

// The run time's pseudo-random generator: 15-bit results (0 to randMax), one state per
// thread, seeded 1 until srand is called; srand(s) repeats the same sequence for the same s.
constexpr int randMax = 0x7FFF;
void srand(unsigned int seed);
int rand();

// printf's "%g" (and a standard stream's default floating-point form) with the given number
// of significant digits, the exponent written with a sign and at least three digits:
// 1234567.0 gives "1.23457e+006", 0.00001 gives "1e-005", 0.5 gives "0.5".
std::string formatG(double value, int precision = 6);
// formatG with the fewest significant digits, six or more, whose text reads back as the same
// value: the six-digit text wherever it is exact, up to 9 digits for a float and 17 for a
// double. NaN and the infinities give formatG's text.
std::string formatGExact(float value);
std::string formatGExact(double value);

// The processor's conversion of a double to a 32-bit int: truncated toward zero, and
// INT32_MIN (0x80000000) for NaN or a value outside the int range. Inline, so that programs
// without the framework use it too.
inline int32_t doubleToInt32(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(value);
}
// The same to 64 bits: INT64_MIN for NaN or a value outside the range.
int64_t doubleToInt64(double value);
// Double to unsigned int through a 64-bit integer, keeping its low 32 bits: -1.0 gives
// 4294967295, three thousand million stays itself.
uint32_t doubleToUInt32(double value);

// The run time's clock(): milliseconds of wall time since the process started (on Linux the
// function of that name counts processor time). It follows the system tick count.
int32_t clock();

} // namespace Qvist::WinCrt
