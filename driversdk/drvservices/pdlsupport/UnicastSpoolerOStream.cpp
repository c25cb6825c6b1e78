#include "pdlsupport/UnicastSpoolerOStream.h"

#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "services/logger/Logger.h"

#include <algorithm>
#include <limits>

namespace Qvist {
namespace {

using Services::Logger;

void logLine(int level, const std::string& text) {
    if (SmartPtr<Logger> logger = Logger::getInstance())
        logger->print(level, text);
}

// Holds the stream lock for a scope, when the wait for it did not run out.
class StreamLock {
public:
    explicit StreamLock(OutputStream& stream) : stream_(stream), held_(stream.lock()) {}
    ~StreamLock() {
        if (held_)
            stream_.unlock();
    }
    StreamLock(const StreamLock&) = delete;
    StreamLock& operator=(const StreamLock&) = delete;
    explicit operator bool() const { return held_; }

private:
    OutputStream& stream_;
    bool held_;
};

} // namespace

UnicastSpoolerOStream::UnicastSpoolerOStream(Printer printer, bool cancelled, int cacheSize)
    : SpoolerOStream(kUnicastSpoolerStream, cancelled, cacheSize), printer(std::move(printer)) {}

UnicastSpoolerOStream::UnicastSpoolerOStream(bool cancelled, int cacheSize)
    : SpoolerOStream(kUnicastSpoolerStream, cancelled, cacheSize) {}

UnicastSpoolerOStream::~UnicastSpoolerOStream() {
    try {
        if (fill)
            flush();
    } catch (...) {
        // A destructor never throws; the spooler wrapper's own error has been logged.
    }
}

size_t UnicastSpoolerOStream::write(const char* data, size_t length) {
    if (cancelled)
        return 0;
    if (fill + length <= static_cast<uint32_t>(capacity)) {
        append(data, length);
        if (fill > static_cast<uint32_t>(flushThreshold))
            flush();
        return length;
    }
    StreamLock lock(*this);
    if (!lock) {
        append(data, length);
        keepForLater("write");
        return length;
    }
    sendBuffered();
    return cancelled ? 0 : send(data, length);
}

void UnicastSpoolerOStream::flush() {
    if (!fill)
        return;
    StreamLock lock(*this);
    if (!lock) {
        keepForLater("flush");
        return;
    }
    sendBuffered();
}

void UnicastSpoolerOStream::sendBuffered() {
    struct Cleared {
        UnicastSpoolerOStream& stream;
        ~Cleared() { stream.clearBuffer(); }
    } cleared{*this};
    if (fill && !cancelled)
        send(buffer.data(), fill);
}

size_t UnicastSpoolerOStream::send(const char* data, size_t length) {
    size_t sent = 0;
    while (sent < length && !cancelled) {
        DWORD piece = static_cast<DWORD>(std::min<size_t>(length - sent, std::numeric_limits<DWORD>::max()));
        DWORD written = 0;
        if (!SpoolSSWrapper::getInstance()->WritePrinter(printer, const_cast<char*>(data + sent), piece,
                                                         &written)) {
            cancelWith("WritePrinter failed with error " + std::to_string(GetLastError()));
            break;
        }
        if (written == 0) {
            cancelWith("WritePrinter took no bytes");
            break;
        }
        sent += std::min(written, piece);
    }
    return sent;
}

void UnicastSpoolerOStream::cancelWith(const std::string& reason) {
    cancelPrintJob();
    logLine(Logger::kError, "Spooler stream of printer " + narrow(printer.getPrinterName()) + ": " + reason +
                                "; the print job is cancelled\n");
}

void UnicastSpoolerOStream::keepForLater(const char* what) {
    logLine(Logger::kWarning, std::string("Spooler stream ") + what + ": the stream lock was not free; " +
                                  std::to_string(fill) + " bytes wait for the next flush\n");
}

} // namespace Qvist
