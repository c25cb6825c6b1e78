/*
 * Defines the table of libtiff calls listed in the header.
 */
#include "resources/TiffCalls.h"

#include "qvplatform/SystemLibrary.h"

namespace Qvist {

QV_SYSTEM_LIBRARY_CALLS(TiffCalls, tiffCalls, QV_TIFF_CALLS, "libtiff.so.6", "TIFF")

} // namespace Qvist
