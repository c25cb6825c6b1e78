// Wide text as stored by the registry and the spooler: UTF-16LE bytes, two per code unit.
#pragma once
#include "qvplatform/Text.h"

namespace Qvist {

// The units of a text as little-endian bytes, with a zero unit after them when asked; and back,
// up to the first zero unit (an odd last byte is ignored).
using QvPlatform::fromUtf16Bytes;
using QvPlatform::toUtf16Bytes;

} // namespace Qvist
