// The overlay assistant's move: a file that a low-integrity write of an overlay was diverted
// into, moved onto the overlay file that was asked for.
#pragma once
#include <string>

namespace Qvist::Ovlassist {

// Whether the pair may be moved: each path shorter than 260 units; the source below the folder
// where the system lands a low-integrity write (a "\\?\" prefix allowed, no part naming a
// parent folder or a device); the destination naming an overlay file (".opa" or ".ops", in any
// case) that is no device.
bool mayMove(const std::wstring& source, const std::wstring& destination);

// Copies the source onto the destination, replacing it, and deletes the source when the copy
// succeeded; nothing when the pair may not be moved. True when the copy was made.
bool moveOverlay(const std::wstring& source, const std::wstring& destination);

} // namespace Qvist::Ovlassist
