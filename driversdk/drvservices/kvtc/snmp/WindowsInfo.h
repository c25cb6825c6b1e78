// Two utilities of the driver's address code that other parts of the package call: the text
// form of a security identifier and the test for an old Windows NT.
#pragma once
#include <windows.h>

namespace Qvist {

// "S-1-<authority>-<sub-authority>..." into `buffer`: the authority in decimal, or as
// "0x" and twelve hexadecimal digits when either of its two top bytes is set. 1 when written;
// 0 for an invalid SID, or (the needed length in `*length`, ERROR_INSUFFICIENT_BUFFER) when
// `*length` is below (28 + 12 x sub-authorities) x 2.
int GetTextualSid(PSID sid, wchar_t* buffer, DWORD* length);
// 1 on Windows NT 4 or older, else 0 (also when the version cannot be asked).
int IsWindowsNT();

} // namespace Qvist
