// The demo's printer for fuzz targets and benchmarks, without GoogleTest: a spooler printer whose
// driver folder holds the configuration file and the demo's two sample packages, and the
// print-ticket provider bound to it with a print core published, as the print system binds it.
#pragma once
#include <prcomoem.h>

#include <string>

namespace QvTesting {

// Adds the printer, on a port of its own, and its driver (driver folder C:\drivers) to the
// spooler of the current platform root.
void addSpoolerPrinter(const std::wstring& name);
// The printer, with the configuration file, the demo's two sample packages and the driver's texts
// (the chrome package "base" of samples/strings.zip) in its driver folder.
void installDemoPrinter(const std::wstring& name);

// A provider of the driver UI entry's classes, made by the caller, bound to the printer with a
// print core that the provider holds.
void bindProvider(IPrintOemPrintTicketProvider& provider, const std::wstring& printer);

} // namespace QvTesting
