// A printer of the demo on the spooler stand-in, its driver in a folder of its own that gets
// some of the program's libraries and a driver configuration.
#pragma once
#include <string>
#include <vector>

struct DemoPrinter {
    std::wstring name, driver, port;
    std::wstring folder; // the driver folder (Windows path)
    // The driver prefix, the name of the driver's data file "<prefix>.xml", which chooses the
    // subfilter libraries that load.
    std::wstring prefix;
    std::vector<std::string> libraries; // copied from the program's folder into the driver folder
    std::string configuration;          // written as the folder's "Qd6u.xml"
};

void addDemoPrinter(const DemoPrinter& printer, const std::string& programs);

// A printer whose driver folder also holds the driver's "base" package (packages/base.zip of the
// program's folder), as "Qd6ubase.zip".
void addBasePackagePrinter(const DemoPrinter& printer, const std::string& programs);

// The folder of the running program, which holds its libraries, packages and samples.
std::string programFolder();
