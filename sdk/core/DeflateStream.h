// Compresses what is written to it into a backing store as a raw deflate stream (no zlib or
// gzip wrapper), keeping the CRC-32 of the input, as a zip entry or gzip trailer needs.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Qvist {

class BackingStore;

class DeflateStream : public RefCount {
public:
    DeflateStream(SmartPtr<BackingStore> out);
    // Frees the compressor when close was not called (the stream is then left unfinished).
    ~DeflateStream() override;
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;

    // Starts a new stream: default level, 32 KiB window, CRC cleared.
    void open();
    // Ignored unless the stream is open.
    virtual void write(const char* data, size_t len);
    virtual void writeStr(const char* text);
    // Finishes the stream, writes what remains and frees the compressor.
    void close();

    uint32_t getInputCRC32() const { return crc_; }

private:
    void emptyBuffer();
    void release();

    // The compressor's state; the compression library's types stay in DeflateStream.cpp.
    struct Compressor;

    SmartPtr<BackingStore> out_;
    std::unique_ptr<Compressor> compressor_;
    bool open_;
    int status_;
    uint32_t crc_;
    static constexpr size_t bufferSize = 4096;
    unsigned char buffer_[bufferSize];
};

} // namespace Qvist
