// `make demo-edge`, the add-printer side: a printer whose driver folder holds the "base" and
// "addprinter" packages opens its document sheet through the print system; a scripted user clicks
// "Add printer" on the Others page, which searches the network behind the loading dialog. An
// snmpd on 127.0.0.1 answers the loopback broadcast as the device; the user looks at its details
// in the information dialog, adds it with the sheet's printer's driver, confirms and closes the
// dialog. A picture is written of the loading, add-printer and information dialogs. Nothing is
// sent anywhere but loopback.
#pragma once
#include <string>

// The name of the added printer's port.
inline constexpr const wchar_t* kAddedPrinterPort = L"IP_127.0.0.1";

// `programs` is the program's folder (with packages/); the pictures go into `pictures`. Prints
// what the user saw and what the spooler holds after the add; false (with the reason on standard
// error) when the printer was not added or a picture not written.
bool runAddPrinterDemo(const std::string& programs, const std::string& pictures);
