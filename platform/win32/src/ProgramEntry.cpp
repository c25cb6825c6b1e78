/*
 * Starts a program's wide entry point from GetCommandLineW: runWmain passes the line split into
 * arguments, runWinMain the text behind the program's path.
 */
#include "qvplatform/ProgramEntry.h"

#include "libloaderapi.h"
#include "processenv.h"
#include "shellapi.h"
#include "winuser.h"

namespace QvPlatform {

int runWmain(Wmain entry) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return 1;
    const int code = entry(count, arguments);
    LocalFree(arguments);
    return code;
}

int runWinMain(WWinMain entry) {
    LPWSTR line = GetCommandLineW();
    // The program's path: quotes group, and nothing escapes.
    bool quoted = false;
    for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
        if (*line == L'"')
            quoted = !quoted;
    // From "C:\a b\p.exe" -x this leaves -x; without arguments, line points at the terminator and
    // is not null.
    while (*line == L' ' || *line == L'\t')
        ++line;
    return entry(GetModuleHandleW(nullptr), nullptr, line, SW_SHOWDEFAULT);
}

} // namespace QvPlatform
