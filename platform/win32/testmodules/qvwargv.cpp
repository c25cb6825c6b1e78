// A program of the package's kind, entered through its wmain: it writes the command line it sees
// and then each argument, each ended by a NUL byte (UTF-8), to the file named by $QV_ARGV_FILE,
// and exits with the number of arguments after the program name.
#include "qvplatform/ProgramEntry.h"
#include "qvplatform/Text.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int wmain(int argc, wchar_t** argv) {
    const char* out = std::getenv("QV_ARGV_FILE");
    if (!out)
        return 255;
    std::string bytes = QvPlatform::toUtf8(GetCommandLineW()) + '\0';
    for (int i = 0; i < argc; ++i)
        bytes += QvPlatform::toUtf8(argv[i]) + '\0';
    std::FILE* f = std::fopen(out, "wb");
    if (!f)
        return 254;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    return std::fclose(f) == 0 ? argc - 1 : 253;
}

int main() {
    return QvPlatform::runWmain(wmain);
}
