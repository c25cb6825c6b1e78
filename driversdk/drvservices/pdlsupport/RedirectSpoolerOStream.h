// A unicast stream onto another print queue, in a spooler document and page of its own that
// stay open from construction to destruction; a job, or part of one, goes to a second printer.
#pragma once
#include "pdlsupport/UnicastSpoolerOStream.h"

namespace Qvist {

class RedirectSpoolerOStream : public UnicastSpoolerOStream {
public:
    // The document's data type is "XPS_PASS" when the queue's driver name contains "XPS" (in
    // that case), else "RAW". A queue that cannot start the document cancels the stream.
    RedirectSpoolerOStream(const std::wstring& printerName, const std::wstring& documentName, bool cancelled,
                           int cacheSize);
    // Hands the buffered tail on, then ends the page and the document.
    ~RedirectSpoolerOStream() override;

private:
    bool documentStarted_ = false;
    bool pageStarted_ = false;
};

} // namespace Qvist
