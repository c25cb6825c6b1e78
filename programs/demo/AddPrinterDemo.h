// `make demo-edge`, the document sheet of the driver's edge plug-ins: a printer whose driver folder
// holds the "base", "addprinter", "onetouch" and "tandemprint" packages (the last two enabled in
// its plug-in list) opens its document sheet through the print system. A scripted user pictures
// the one-touch page and its template editor (Cancel), the tandem printing dialog from the Others
// page (Cancel), then clicks "Add printer" there, which searches the network behind the loading
// dialog: an snmpd on 127.0.0.1 answers the loopback broadcast as the device; the user looks at
// its details in the information dialog, adds it with the sheet's printer's driver, confirms and
// closes the dialog. Then the demo's sample job is printed to the added printer through
// bin/qvrender. Nothing is sent anywhere but loopback.
#pragma once
#include <string>

// The printer whose sheet the user works in, and the added printer's device name and port.
inline constexpr const wchar_t* kEdgePrinter = L"Edge Printer";
inline constexpr const char* kEdgeDeviceName = "Edge Device";
inline constexpr const wchar_t* kAddedPrinterPort = L"IP_127.0.0.1";

// `programs` is the program's folder (with packages/); the pictures go into `pictures`. Prints
// what the user saw and what the spooler holds after the add; false (with the reason on standard
// error) when the printer was not added or a picture not written.
bool runAddPrinterDemo(const std::string& programs, const std::string& pictures);
