// The demo's print job: the sample package printed by the rendering stand-in (bin/qvrender)
// through the demo driver's page pipeline to the spooler stand-in, and each page of the spooler
// job shown as it came out.
#pragma once
#include <string>

// Prints the sample job (samples/report.xps) to the printer through bin/qvrender, as it comes; the
// spooler job's id, or 0 (with the reason on standard error) when it failed. `output` gets what
// qvrender printed.
unsigned renderSampleJob(const std::wstring& printer, std::string* output = nullptr);

// Puts the demo driver's subfilters and writer into its driver folder, prints the sample job to
// the printer and shows the pages; false (with the reason on standard error) when it fails.
bool runPrintJob(const std::wstring& printer, const std::string& root);
