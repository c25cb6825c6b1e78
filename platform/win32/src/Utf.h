// Text helpers of the stand-in core: the platform's UTF-8 conversions and the Windows way of
// copying a text out to a caller's buffer.
#pragma once
#include "qvplatform/Text.h"

#include <cstdint>
#include <string>

namespace QvWin32 {

using QvPlatform::fromUtf8;
using QvPlatform::toUtf8;

// Copies `text` into `buffer` of `size` units with a terminator, Windows style: the length
// without the terminator when it fits, else the size needed with the terminator.
template <class C> uint32_t copyOut(const std::wstring& text, C* buffer, uint32_t size);

} // namespace QvWin32
