#include "pdlsupport/RedirectSpoolerOStream.h"

#include "core/SpoolSSWrapper.h"

#include <string>

namespace Qvist {

RedirectSpoolerOStream::RedirectSpoolerOStream(const std::wstring& printerName,
                                               const std::wstring& documentName, bool cancelled,
                                               int cacheSize)
    : UnicastSpoolerOStream(cancelled, cacheSize) {
    printer = Printer(printerName);
    SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
    std::wstring document = documentName;
    std::wstring dataType = printer.getDriverName().find(L"XPS") != std::wstring::npos ? L"XPS_PASS" : L"RAW";
    DOC_INFO_1W info{};
    info.pDocName = document.data();
    info.pOutputFile = nullptr;
    info.pDatatype = dataType.data();
    documentStarted_ = spooler->StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&info)) != 0;
    if (!documentStarted_) {
        cancelWith("StartDocPrinterW failed with error " + std::to_string(GetLastError()));
        return;
    }
    pageStarted_ = spooler->StartPagePrinter(printer) != FALSE;
    if (!pageStarted_)
        cancelWith("StartPagePrinter failed with error " + std::to_string(GetLastError()));
}

RedirectSpoolerOStream::~RedirectSpoolerOStream() {
    try {
        flush();
        SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
        if (pageStarted_)
            spooler->EndPagePrinter(printer);
        if (documentStarted_)
            spooler->EndDocPrinter(printer);
    } catch (...) {
        // A destructor never throws; the spooler wrapper's own error has been logged.
    }
}

} // namespace Qvist
