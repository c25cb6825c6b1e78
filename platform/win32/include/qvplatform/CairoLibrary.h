// The file name cairo is loaded by (QvPlatform::SystemLibrary), by the drawing stand-in at its
// first drawing and by the PDF writer to keep it: the soname of the headers the code is built
// against.
#pragma once

namespace QvPlatform {

inline constexpr const char* kCairoLibrary = "libcairo.so.2";

} // namespace QvPlatform
