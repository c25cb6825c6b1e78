// Lengths of the detail dialogs: the model holds micrometres, a box shows millimetres or inches
// and its range attributes as text.
#pragma once
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace Qvist {

inline double micrometresPer(bool inches) {
    return inches ? 25400.0 : 1000.0;
}

// The number a box shows for a length.
inline double shownLength(double micrometres, bool inches) {
    return micrometres / micrometresPer(inches);
}

// The length a box's number stands for, to the nearest micrometre (halves up).
inline double micrometresOf(double shown, bool inches) {
    return std::floor(shown * micrometresPer(inches) + 0.5);
}

// A number from the text as a wide stream reads it; 0 when it holds none.
inline float wideToFloat(const std::wstring& text) {
    std::wistringstream in(text);
    in.imbue(std::locale::classic());
    float value = 0;
    if (!(in >> value))
        return 0;
    return value;
}

} // namespace Qvist
