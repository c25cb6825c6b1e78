// The papers loaded in the printer right now, as device capabilities report them: the paper size
// of each installed drawer and feeder from the drawer configuration the printer's host keeps,
// without repeats, each shown by its display text.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace Qvist {

class UIHost;

// The entries in the caller's buffer, in characters.
inline constexpr size_t kMediaReadyWidth = 64;

// The number of ready media; "A4" alone when no drawer lists a size. A count query (no buffer)
// notes the count on the host, and the fill call writes no more entries than that count, so a
// drawer change in between never writes past the caller's buffer. The previous result is not used.
DWORD getMediaReady(UIHost& host, DWORD previous, void* output);
// Appends the paper size unless the list holds it already, a size and its rotated form (the same
// value with "R" appended) counting as one.
void addPaperSizeOnce(std::vector<std::wstring>& list, const std::wstring& paperSize);

} // namespace Qvist
