#include "core/DeflateStream.h"

#include "core/BackingStore.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Qvist {

DeflateStream::DeflateStream(SmartPtr<BackingStore> out)
    : out_(out), zs_(), open_(false), status_(Z_OK), crc_(0) {}

DeflateStream::~DeflateStream() {
    release();
}

void DeflateStream::release() {
    if (open_)
        deflateEnd(&zs_);
    open_ = false;
}

void DeflateStream::open() {
    release();
    zs_ = z_stream();
    crc_ = 0;
    status_ = deflateInit2(&zs_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    open_ = status_ == Z_OK;
    zs_.next_out = buffer_;
    zs_.avail_out = bufferSize;
}

// Writes the compressed bytes held in the buffer to the output and makes it empty.
void DeflateStream::emptyBuffer() {
    size_t held = bufferSize - zs_.avail_out;
    if (held > 0 && out_)
        out_->write(reinterpret_cast<const char*>(buffer_), held);
    zs_.next_out = buffer_;
    zs_.avail_out = bufferSize;
}

void DeflateStream::write(const char* data, size_t len) {
    if (!open_)
        return;
    crc_ = static_cast<uint32_t>(crc32_z(crc_, reinterpret_cast<const Bytef*>(data), len));
    // zlib counts input in 32 bits: feed larger blocks in parts.
    while (len > 0) {
        uInt part = static_cast<uInt>(std::min<size_t>(len, std::numeric_limits<uInt>::max()));
        zs_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        zs_.avail_in = part;
        do {
            if (zs_.avail_out == 0)
                emptyBuffer();
            status_ = ::deflate(&zs_, Z_NO_FLUSH);
        } while (status_ == Z_OK && zs_.avail_in > 0);
        if (status_ != Z_OK)
            return;
        data += part;
        len -= part;
    }
}

void DeflateStream::writeStr(const char* text) {
    write(text, std::strlen(text));
}

void DeflateStream::close() {
    if (!open_)
        return;
    zs_.next_in = nullptr;
    zs_.avail_in = 0;
    bool finished = false;
    do {
        if (zs_.avail_out < bufferSize)
            emptyBuffer();
        if (finished)
            break;
        status_ = ::deflate(&zs_, Z_FINISH);
        // With an empty buffer and nothing to do, zlib reports a buffer error: not a failure.
        if (status_ == Z_BUF_ERROR)
            status_ = Z_OK;
        finished = zs_.avail_out != 0 || status_ == Z_STREAM_END;
    } while (status_ == Z_OK || status_ == Z_STREAM_END);
    release();
}

} // namespace Qvist
