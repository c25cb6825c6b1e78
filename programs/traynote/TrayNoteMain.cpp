// traynote.exe <title> <message> <icon file> <GUID>
#include "TrayBalloon.h"

#include "qvplatform/ProgramEntry.h"
#include "windows.h"

namespace {

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    return Qvist::Traynote::showBalloon(GetCommandLineW());
}

} // namespace

int main() {
    return QvPlatform::runWinMain(wWinMain);
}
