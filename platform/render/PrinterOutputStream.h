// The rendering stand-in's output stream: one spooler document on a printer, written with
// WritePrinter until every byte is taken. A document that is not closed (the job failed) is
// deleted from the queue instead of printing what it holds.
#pragma once
#include "core/OutputStream.h"
#include "core/Printer.h"

#include <cstdint>
#include <string>

namespace QvRender {

class PrinterOutputStream : public Qvist::OutputStream {
public:
    // Starts a "RAW" document named `document`; throws Qvist::Exception when the spooler refuses.
    PrinterOutputStream(const Qvist::Printer& printer, const std::wstring& document);
    // Deletes a document that was not closed.
    ~PrinterOutputStream() override;

    using OutputStream::write;
    // All of `len` bytes, or the count taken before the spooler stopped taking them.
    size_t write(const char* data, size_t len) override;
    // Ends the document: the job is complete. Throws when the spooler refuses.
    void close();
    uint32_t jobId() const { return job_; }

private:
    Qvist::Printer printer_;
    uint32_t job_ = 0;
    bool open_ = false;
};

} // namespace QvRender
