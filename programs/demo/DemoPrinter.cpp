#include "DemoPrinter.h"

#include <qvplatform/Paths.h>
#include <qvplatform/Spooler.h>

#include <filesystem>
#include <fstream>

void addDemoPrinter(const DemoPrinter& p, const std::string& programs) {
    QvPlatform::Spooler::DriverSetup driver;
    driver.name = p.driver;
    driver.driverPath = p.folder + L"\\qvdrv.dll";
    driver.dataFile = p.folder + L"\\" + p.prefix + L".xml";
    QvPlatform::Spooler::addDriver(driver);
    QvPlatform::Spooler::PrinterSetup printer;
    printer.name = p.name;
    printer.driver = p.driver;
    printer.port = p.port;
    QvPlatform::Spooler::addPrinter(printer);

    const std::filesystem::path host = QvPlatform::Paths::toHost(p.folder);
    std::filesystem::create_directories(host);
    for (const std::string& library : p.libraries)
        std::filesystem::copy_file(programs + "/" + library, host / library,
                                   std::filesystem::copy_options::overwrite_existing);
    std::ofstream(host / "Qd6u.xml") << p.configuration;
}

void addBasePackagePrinter(const DemoPrinter& printer, const std::string& programs) {
    addDemoPrinter(printer, programs);
    std::filesystem::copy_file(programs + "/packages/base.zip",
                               QvPlatform::Paths::toHost(printer.folder + L"\\Qd6ubase.zip"),
                               std::filesystem::copy_options::overwrite_existing);
}

std::string programFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}
