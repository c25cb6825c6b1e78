/*
 * Expands the QV_CAIRO_CALLS list into the definitions behind cairoCalls(), adding the "cairo_"
 * prefix.
 */
#include "gdi/CairoCalls.h"

#include "qvplatform/SystemLibraryNames.h"
#include "qvplatform/SystemLibrary.h"

namespace QvWin32::Gdi {

QV_SYSTEM_LIBRARY_CALLS(CairoCalls, cairoCalls, QV_CAIRO_CALLS, QvPlatform::kCairoLibrary, "cairo_")

} // namespace QvWin32::Gdi
