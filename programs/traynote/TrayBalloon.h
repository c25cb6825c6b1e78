// The tray notification: a hidden window owns an icon in the notification area that shows one
// balloon; whether the program then waits and removes the icon depends on the Windows version.
#pragma once
#include <string>

namespace Qvist::Traynote {

// The longest title, message and icon path kept, in UTF-16 units without the terminator.
constexpr size_t kTitleUnits = 63;
constexpr size_t kMessageUnits = 255;
constexpr size_t kIconPathUnits = 260;

// `text` cut to at most `units` units, never between the two units of a surrogate pair.
std::wstring cutAtCodePoint(const std::wstring& text, size_t units);

// Runs the program on its whole command line (the program's path first, then the title, the
// message, the icon file and the GUID). 1 when the line does not split into those five; else
// the balloon is shown and 0 returned.
int showBalloon(const wchar_t* commandLine);

} // namespace Qvist::Traynote
