#include "core/WinCrt.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Qvist::WinCrt {

namespace {
thread_local uint32_t randState = 1;
}

void srand(unsigned int seed) {
    randState = seed;
}

int rand() {
    randState = randState * 214013u + 2531011u;
    return static_cast<int>((randState >> 16) & 0x7FFF);
}

std::string formatG(double value, int precision) {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    if (n < 0 || static_cast<size_t>(n) >= sizeof buf)
        return std::string();
    std::string text(buf, static_cast<size_t>(n));
    size_t e = text.find('e');
    if (e == std::string::npos || e + 2 > text.size())
        return text;
    // "e", the sign, then the digits: widen the digits to three.
    size_t digits = text.size() - (e + 2);
    if (digits < 3)
        text.insert(e + 2, 3 - digits, '0');
    return text;
}

int32_t doubleToInt32(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int64_t doubleToInt64(double value) {
    // -2^63 is representable and in range; 2^63 is not.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

uint32_t doubleToUInt32(double value) {
    return static_cast<uint32_t>(doubleToInt64(value));
}

} // namespace Qvist::WinCrt
