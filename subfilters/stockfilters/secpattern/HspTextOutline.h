// The outlines of the hidden security pattern's text lines, drawn by the outline program of the
// install folder ("orvelle.pdlwriter.path", the program "<orvelle.ui.archive.prefix>HSP.exe"):
// the request is a 208-byte record in a shared-memory section "HSPMEM<number>", the answer a
// result file of two blocks, each an 8-byte little-endian count and that many bytes of text:
// the line's extent "x,y,w,h", then its outline as path data.
#pragma once
#include "core/Rect.h"
#include "core/SmartPtr.h"
#include "dom/Path.h"
#include "pdlsupport/TextOutline.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Qvist::Stock {

inline constexpr size_t kHspRequestSize = 208;
// The largest result file read back.
inline constexpr size_t kHspResultLimit = size_t(16) << 20;
// How long the outline program may take (before scaling for tests).
inline constexpr uint32_t kHspOutlineWaitMs = 60000;

// The request record: the text (at most 61 bytes) and the face (at most 123), each cut at a
// character boundary and followed by zeros, then the point size, the width, the height, the
// resolution and the angle as 32-bit little-endian ints at 188 to 204.
std::string encodeHspOutlineRequest(const std::string& text, const FontStyleInfo& font,
                                    const DrawingInfo& drawing);

// The two blocks of a result file; false when a count does not fit in what is left of it.
bool readHspOutlineResult(const std::string& file, std::string& extent, std::string& outline);

// The outline of one line, null when the program gave none (nothing started, no result file,
// a result that does not read); `extent` is replaced only when an outline comes back.
SmartPtr<Path> requestTextOutline(const SubfilterCore& filter, const std::string& text,
                                  const FontStyleInfo& font, const DrawingInfo& drawing, Rect& extent);

} // namespace Qvist::Stock
