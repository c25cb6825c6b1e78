// `make demo-edge`, the download side: a download service on a loopback port (testing's HTTP
// server) serves packages.json with the built one-touch, add-printer and tandem plug-in packages
// and a user-data package holding papers.hex; the printer's download program, installed in its
// driver folder behind the driver prefix, runs as a process against it. Its status record, the
// printer's "Plugins" and the form the papers bring are printed.
#pragma once
#include <string>

// `programs` is the program's folder (with packages/ and download.exe); `driverFolder` the
// printer's driver folder (a Windows path). False (with the reason on standard error) when the
// program failed or left no downloaded package.
bool runDownloadDemo(const std::string& programs, const std::wstring& printer,
                     const std::wstring& driverFolder);
