// An output stream that keeps every byte written to it and counts its flushes.
#pragma once
#include "core/OutputStream.h"

#include <string>

namespace DrvTesting {

class RecordingStream : public Qvist::OutputStream {
public:
    using Qvist::OutputStream::write;
    size_t write(const char* data, size_t length) override {
        bytes.append(data, length);
        return length;
    }
    void flush() override { ++flushes; }

    std::string bytes;
    int flushes = 0;
};

} // namespace DrvTesting
