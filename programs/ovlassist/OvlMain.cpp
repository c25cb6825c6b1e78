// The overlay assistant: "<source> <destination>" moves a file that a low-integrity write was
// diverted into the redirect folder to the overlay file it was meant to be, replacing it. It
// moves nothing else: the source must lie below the redirect folder and the destination be an
// overlay file (".opa" or ".ops") whose name is no device, each path shorter than its buffer. It
// always exits with 0; the outcome is seen in the file system.
#include "OverlayMove.h"

#include "qvplatform/ProgramEntry.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 3)
        return 0;
    Qvist::Ovlassist::moveOverlay(argv[1], argv[2]);
    return 0;
}

int main() {
    return QvPlatform::runWmain(wmain);
}
