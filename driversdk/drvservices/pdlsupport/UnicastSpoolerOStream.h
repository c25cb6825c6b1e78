// A job's printer data to one print queue through WritePrinter: small writes gather in the
// buffer, larger ones go straight on. Nothing is lost in silence: a short write is continued,
// and a spooler that fails or stops taking bytes cancels the stream with an error line.
// One writer at a time: the buffered path takes no lock, handing bytes on takes the stream lock.
#pragma once
#include "core/Printer.h"
#include "pdlsupport/SpoolerOStream.h"

namespace Qvist {

class UnicastSpoolerOStream : public SpoolerOStream {
public:
    UnicastSpoolerOStream(Printer printer, bool cancelled, int cacheSize);
    ~UnicastSpoolerOStream() override;

    using SpoolerOStream::write;
    // The bytes accepted: all of them when they were buffered, else those the spooler took.
    size_t write(const char* data, size_t length) override;
    void flush() override;

    bool isPrintJobCancelled() const { return cancelled.load(); }

protected:
    UnicastSpoolerOStream(bool cancelled, int cacheSize);

    // Cancels the stream with one error line.
    void cancelWith(const std::string& reason);
    // Hands the buffered bytes on; they are gone afterwards whatever the spooler did.
    void sendBuffered();

    Printer printer;

private:
    // Passes bytes to WritePrinter until all went, in pieces of at most the spooler's 32-bit
    // count; the bytes that went.
    size_t send(const char* data, size_t length);
    // The stream lock could not be had: the bytes stay buffered for the next flush.
    void keepForLater(const char* what);
};

} // namespace Qvist
