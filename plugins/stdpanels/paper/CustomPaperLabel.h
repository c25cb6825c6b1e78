// The label of a custom paper entry: the form's name and size, "Name (210.0 x 297.0mm)" or
// "Name (8.50 x 11.00inch)".
#pragma once
#include "forms/Form.h"

#include <string>

namespace Qvist {

std::wstring customPaperLabel(const Form& form, bool millimetres);

} // namespace Qvist
