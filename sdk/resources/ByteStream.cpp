/*
 * Default behaviour for byte streams: a block is split into single bytes, which a subclass
 * receives by overriding writeByte.
 */
#include "resources/ByteStream.h"

ByteStream::~ByteStream() = default;

int ByteStream::write(const unsigned char* data, unsigned int length) {
    for (unsigned int i = 0; i < length; ++i)
        writeByte(data[i]);
    return 0;
}

int ByteStream::writeByte(int) {
    return 0;
}

int ByteStream::flush() {
    return 0;
}

int ByteStream::close() {
    closed_ = true;
    return 0;
}
