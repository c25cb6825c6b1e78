// The small stream interface of the byte-stream filters: bytes written one block or one byte at a
// time, then flushed and closed. The base does nothing with the bytes.
#pragma once

class ByteStream {
public:
    ByteStream() = default;
    virtual ~ByteStream();
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    // Passes each byte to writeByte in order; 0.
    virtual int write(const unsigned char* data, unsigned int length);
    virtual int writeByte(int byte);
    virtual int flush();
    // Marks the stream closed; 0.
    virtual int close();

    bool isClosed() const { return closed_; }

protected:
    bool closed_ = false;
};
