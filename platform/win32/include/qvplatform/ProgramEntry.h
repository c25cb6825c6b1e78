// The entry of a program of the package: the Windows entry point it defines, run with the
// Windows arguments of its command line (GetCommandLineW), so that it sees what its starter gave
// and not the POSIX split. Its `main` is one line:
//     int main() { return QvPlatform::runWmain(wmain); }
#pragma once
#include "windef.h"

namespace QvPlatform {

using Wmain = int (*)(int argc, wchar_t** argv);
using WWinMain = int (*)(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);

// The console entry with the command line split by the Windows rules.
int runWmain(Wmain entry);
// The window entry with this program's instance, no previous one, the command line after the
// program's path (and the blanks that follow it) and SW_SHOWDEFAULT.
int runWinMain(WWinMain entry);

} // namespace QvPlatform
