// The base of the streams that carry a job's printer data to the print spooler: a buffer that
// gathers small writes, and a cancel flag after which every write is swallowed.
#pragma once
#include "core/OutputStream.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

enum SpoolerStreamType : int32_t {
    kUnicastSpoolerStream = 0, // unicast and redirect streams
    kMulticastSpoolerStream = 1,
};

class SpoolerOStream : public OutputStream {
public:
    ~SpoolerOStream() override;

    using OutputStream::write;

    SpoolerStreamType getType() const { return type; }
    // One-way: from now on every write is swallowed and no spooler is called.
    void cancelPrintJob() { cancelled.store(true); }

protected:
    // The buffer holds `cacheSize` bytes when that is 1,024 or more, else 4,096; it is handed on
    // once it holds more than half of `cacheSize` (so 0 hands on every buffered write).
    SpoolerOStream(SpoolerStreamType type, bool cancelled, int cacheSize);

    // Appends to the buffer, which grows past its capacity only to keep bytes that could not be
    // handed on yet.
    void append(const char* data, size_t length);
    // Empties the buffer, giving back what the stream had grown it to.
    void clearBuffer();

    std::vector<char> buffer;
    // Bytes waiting in buffer.
    size_t fill = 0;
    int32_t capacity;
    int32_t flushThreshold;
    SpoolerStreamType type;
    std::atomic<bool> cancelled;
};

} // namespace Qvist
