// The image-quality sliders' arithmetic: positions snapped to their step, and the printer
// darkness level and its slider position (steps of 25, "-2" at 50 to "2" at 150).
#pragma once
#include <string>

namespace Qvist {

// The multiple of `step` nearest the value, a half rounding up; a multiple stays as it is.
int snapToStep(int value, int step);
// The slider position of a "PrinterDarkness" text; 100 for any other text.
int darknessPosition(const std::string& level);
// The "PrinterDarkness" level of a slider position: position / 25 - 4.
int darknessLevel(int position);

} // namespace Qvist
