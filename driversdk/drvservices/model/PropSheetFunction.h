// The print system's property-sheet callback, through which a driver adds its pages to the sheet
// the print system owns: (sheet handle, function code, first parameter, second parameter).
#pragma once
#include "windows.h"

namespace Qvist::XUL {

using PropSheetFunction = LONG_PTR (*)(HANDLE, UINT, LPARAM, LPARAM);

} // namespace Qvist::XUL
