// The LZW code stream of TIFF (Clear 256, End-of-Information 257, codes of 9 to 12 bits packed
// most significant bit first, the width switching where TIFF's decoders expect it) written as
// a byte-stream filter: the bytes written are encoded and appended to a store, through a buffer
// of 4096 bytes, and the stream is finished by close().
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "resources/ByteStream.h"

#include <cstddef>
#include <memory>

struct LZWEncoderState;

class LZWByteStream : public ByteStream {
public:
    // `next` receives flush and close and is not owned.
    LZWByteStream(ByteStream* next, Qvist::SmartPtr<Qvist::BackingStore> store);
    ~LZWByteStream() override;

    // Encode the bytes; 0, or 1 once the stream has been closed.
    int write(const unsigned char* data, unsigned int length) override;
    int writeByte(int byte) override;
    // Flushes `next`; this stream's own buffer is written by close().
    int flush() override;
    // Ends the code stream, appends what the buffer holds to the store and closes `next`.
    int close() override;
    // Passes each byte to writeByte in turn.
    virtual int writeEach(const unsigned char* data, unsigned int length);

private:
    void encode(const unsigned char* data, size_t length);
    // Appends the buffer up to `position` to the store once it is nearly full.
    void flushIfFull(size_t& position);
    void finish();

    ByteStream* next_;
    std::unique_ptr<LZWEncoderState> state_;
    std::unique_ptr<unsigned char[]> buffer_;
    size_t bufferSize_;
    size_t position_ = 0;
    size_t pending_ = 0;
    Qvist::SmartPtr<Qvist::BackingStore> store_;
};

// LZW-encodes the block and appends the code stream to `out`, which is left at 0.
void compressLZW(void* data, unsigned int length, Qvist::SmartPtr<Qvist::BackingStore> out);
