// The overlay assistant as tests and the demo install it ("ovlassist.exe" in the driver
// folder): "<source> <target>" copies the source onto the target, replacing it, and deletes the
// source when the copy succeeded. It exits with 0 in every case and prints nothing.
#include "qvplatform/Text.h"

#include <windows.h>

#include <string>

int main(int argc, char** argv) {
    if (argc < 3)
        return 0;
    const std::wstring source = QvPlatform::fromUtf8(argv[1]);
    const std::wstring target = QvPlatform::fromUtf8(argv[2]);
    if (CopyFileW(source.c_str(), target.c_str(), FALSE))
        DeleteFileW(source.c_str());
    return 0;
}
