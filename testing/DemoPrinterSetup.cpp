/*
 * Registers a driver and a printer with the spooler, fills the driver folder from the sample
 * archives and binds a print-ticket provider to the opened printer. bindProvider opens the printer
 * by name, so the name has to be known to the spooler before it is called.
 */
#include "testing/DemoPrinterSetup.h"

#include "core/Printer.h"

#include <qvplatform/Immortal.h>
#include <qvplatform/Paths.h>
#include <qvplatform/PrintCore.h>
#include <qvplatform/Spooler.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <stdexcept>

namespace QvTesting {

void addSpoolerPrinter(const std::wstring& name) {
    QvPlatform::Spooler::DriverSetup driver;
    driver.name = L"Demo Driver";
    driver.driverPath = L"C:\\drivers\\demo.dll";
    QvPlatform::Spooler::addDriver(driver);
    QvPlatform::Spooler::PrinterSetup printer;
    printer.name = name;
    printer.driver = driver.name;
    printer.port = L"LPT1:";
    QvPlatform::Spooler::addPrinter(printer);
}

void installDemoPrinter(const std::wstring& name) {
    addSpoolerPrinter(name);
    const std::string folder = QvPlatform::Paths::toHost(L"C:\\drivers");
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/Qd6u.xml") << "<Configuration/>\n";
    // The copies are named Qd6upaper.zip and Qd6ufinishing.zip; overwriting lets the set-up run
    // again over a folder that is already filled.
    for (const char* package : {"paper", "finishing"})
        std::filesystem::copy_file(std::string(QV_SAMPLES_DIR) + "/" + package + ".zip",
                                   folder + "/Qd6u" + package + ".zip",
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(std::string(QV_SAMPLES_DIR) + "/strings.zip", folder + "/Qd6ubase.zip",
                               std::filesystem::copy_options::overwrite_existing);
}

void bindProvider(IPrintOemPrintTicketProvider& provider, const std::wstring& printer) {
    // Open for the rest of the run, as the core driver keeps its printer open.
    static QvPlatform::Immortal<std::list<Qvist::Printer>> open;
    // A list leaves its elements in place as it grows, so printers opened by earlier calls keep
    // their addresses.
    open.get().emplace_back(printer);
    HANDLE handle = open.get().back().getHandle();
    if (!handle)
        throw std::runtime_error("the demo printer cannot be opened");
    auto* core = new QvPlatform::PrintCore(false);
    provider.PublishPrintTicketHelperInterface(core);
    // Gives up the reference held here; from now on the core lives by the references the provider
    // took.
    core->Release();
    OEMPTOPTS options = 0;
    INT count = 0;
    BSTR* namespaces = nullptr;
    if (FAILED(provider.BindPrinter(handle, 1, &options, &count, &namespaces)))
        throw std::runtime_error("the provider does not bind the demo printer");
    // The strings and their array are the caller's to free, strings first; a null array skips the
    // loop.
    for (INT i = 0; namespaces && i < count; ++i)
        SysFreeString(namespaces[i]);
    CoTaskMemFree(namespaces);
}

} // namespace QvTesting
