// The printer "Bench" on the spooler stand-in of the benchmark's platform root, made on first use.
#pragma once
#include "core/Printer.h"
#include "qvplatform/Spooler.h"

namespace QvBench {

inline Qvist::Printer benchPrinter() {
    static bool made = false;
    if (!made) {
        QvPlatform::Spooler::DriverSetup driver;
        driver.name = L"Bench Driver";
        QvPlatform::Spooler::addDriver(driver);
        QvPlatform::Spooler::PrinterSetup printer;
        printer.name = L"Bench";
        printer.driver = driver.name;
        QvPlatform::Spooler::addPrinter(printer);
        made = true;
    }
    return Qvist::Printer(L"Bench");
}

} // namespace QvBench
