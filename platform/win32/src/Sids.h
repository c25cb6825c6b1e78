// SIDs in their Windows layout: revision, sub-authority count, six bytes of identifier authority
// (most significant first), then the 32-bit sub-authorities.
#pragma once
#include "tokenapi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QvWin32 {

// "S-1-5-32-544"; empty for a SID that is not valid.
std::wstring sidText(const void* sid);
// The bytes of a SID text; empty when the text is not one.
std::vector<uint8_t> sidBytes(const std::wstring& text);
// The text of a well-known SID; empty for a type the stand-in does not know.
std::wstring wellKnownSidText(WELL_KNOWN_SID_TYPE type);

} // namespace QvWin32
