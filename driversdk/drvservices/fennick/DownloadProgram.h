// Starting the downloads program of a printer's driver folder: hidden, not waited for, with the
// checked and quoted command line (the service address, the user's folder and the printer).
#pragma once
#include <string>

namespace Qvist {

class Property;
namespace Services {
class Logger;
}

// The program is "<orvelle.driver.path>\<orvelle.driver.prefix>download.exe". A refused value or
// a start that fails is logged at the error level with the reason; nothing is thrown.
void startDownloadProgram(const Property& config, const std::wstring& address, const std::wstring& userFolder,
                          const std::wstring& printerName, Services::Logger& log);

} // namespace Qvist
