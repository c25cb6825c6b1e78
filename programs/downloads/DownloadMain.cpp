// download.exe /remote="<address>" /local="<user folder>" /printer="<printer>": one package
// synchronisation of the printer with its download service, in a process of its own.
#include "DownloadRun.h"

#include "model/DriverConfiguration.h"

#include "core/Printer.h"
#include "properties/Property.h"

#include "qvplatform/ProgramEntry.h"
#include "windows.h"

namespace {

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    return Qvist::Downloads::run(GetCommandLineW(), [](Qvist::Printer printer, Qvist::Property& config) {
        Qvist::loadDriverConfiguration(printer, config);
    });
}

} // namespace

int main() {
    return QvPlatform::runWinMain(wWinMain);
}
