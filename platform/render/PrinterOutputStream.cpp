/*
 * Keeps one spooler document open from construction until close() or destruction. While open_ is
 * set, write() passes bytes on and the destructor still has a document to delete, so close() must
 * follow the last write.
 */
#include "PrinterOutputStream.h"

#include "core/Exception.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"

#include <winspool.h>

#include <algorithm>

namespace QvRender {

using Qvist::SpoolSSWrapper;

PrinterOutputStream::PrinterOutputStream(const Qvist::Printer& printer, const std::wstring& document)
    : printer_(printer) {
    // Local copies, because DOC_INFO_1W takes pointers to writable text.
    std::wstring name = document, type = L"RAW";
    DOC_INFO_1W info{};
    info.pDocName = name.data();
    info.pDatatype = type.data();
    job_ = SpoolSSWrapper::getInstance()->StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&info));
    if (job_ == 0)
        throw Qvist::Exception("PrinterOutputStream", "the spooler did not start a document on \"" +
                                                          Qvist::narrow(printer_.getPrinterName()) + "\"");
    open_ = true;
}

PrinterOutputStream::~PrinterOutputStream() {
    if (!open_)
        return;
    // Deleted before it is ended, since an ended document is complete and could print.
    SpoolSSWrapper::getInstance()->SetJobW(printer_, job_, 0, nullptr, JOB_CONTROL_DELETE);
    SpoolSSWrapper::getInstance()->EndDocPrinter(printer_);
}

size_t PrinterOutputStream::write(const char* data, size_t len) {
    size_t done = 0;
    while (open_ && done < len) {
        DWORD written = 0;
        // WritePrinter counts in 32 bits, so a longer buffer goes in pieces of at most 1 GiB: 2.5
        // GiB takes at least three calls.
        const DWORD piece = static_cast<DWORD>(std::min<size_t>(len - done, 1u << 30));
        if (!SpoolSSWrapper::getInstance()->WritePrinter(printer_, const_cast<char*>(data + done), piece,
                                                         &written) ||
            written == 0)
            break;
        done += written;
    }
    return done;
}

void PrinterOutputStream::close() {
    if (!open_)
        return;
    // Cleared first, so the destructor leaves the document alone even when the call below fails.
    open_ = false;
    if (!SpoolSSWrapper::getInstance()->EndDocPrinter(printer_))
        throw Qvist::Exception("PrinterOutputStream", "the spooler did not end the document");
}

} // namespace QvRender
