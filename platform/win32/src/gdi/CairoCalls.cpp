#include "gdi/CairoCalls.h"

#include "qvplatform/SystemLibrary.h"

namespace QvWin32::Gdi {

QV_SYSTEM_LIBRARY_CALLS(CairoCalls, cairoCalls, QV_CAIRO_CALLS, "libcairo.so.2", "cairo_")

} // namespace QvWin32::Gdi
