#include "core/DeflateStream.h"

#include "core/BackingStore.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Qvist {

struct DeflateStream::Compressor {
    z_stream zs{};
};

DeflateStream::DeflateStream(SmartPtr<BackingStore> out)
    : out_(out), compressor_(std::make_unique<Compressor>()), open_(false), status_(Z_OK), crc_(0) {}

DeflateStream::~DeflateStream() {
    release();
}

void DeflateStream::release() {
    if (open_)
        deflateEnd(&compressor_->zs);
    open_ = false;
}

void DeflateStream::open() {
    release();
    compressor_->zs = z_stream();
    crc_ = 0;
    status_ = deflateInit2(&compressor_->zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    open_ = status_ == Z_OK;
    compressor_->zs.next_out = buffer_;
    compressor_->zs.avail_out = bufferSize;
}

// Writes the compressed bytes held in the buffer to the output and makes it empty.
void DeflateStream::emptyBuffer() {
    size_t held = bufferSize - compressor_->zs.avail_out;
    if (held > 0 && out_)
        out_->write(reinterpret_cast<const char*>(buffer_), held);
    compressor_->zs.next_out = buffer_;
    compressor_->zs.avail_out = bufferSize;
}

void DeflateStream::write(const char* data, size_t len) {
    if (!open_)
        return;
    crc_ = static_cast<uint32_t>(crc32_z(crc_, reinterpret_cast<const Bytef*>(data), len));
    // zlib counts input in 32 bits: feed larger blocks in parts.
    while (len > 0) {
        uInt part = static_cast<uInt>(std::min<size_t>(len, std::numeric_limits<uInt>::max()));
        compressor_->zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        compressor_->zs.avail_in = part;
        do {
            if (compressor_->zs.avail_out == 0)
                emptyBuffer();
            status_ = ::deflate(&compressor_->zs, Z_NO_FLUSH);
        } while (status_ == Z_OK && compressor_->zs.avail_in > 0);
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
    compressor_->zs.next_in = nullptr;
    compressor_->zs.avail_in = 0;
    bool finished = false;
    do {
        if (compressor_->zs.avail_out < bufferSize)
            emptyBuffer();
        if (finished)
            break;
        status_ = ::deflate(&compressor_->zs, Z_FINISH);
        // With an empty buffer and nothing to do, zlib reports a buffer error: not a failure.
        if (status_ == Z_BUF_ERROR)
            status_ = Z_OK;
        finished = compressor_->zs.avail_out != 0 || status_ == Z_STREAM_END;
    } while (status_ == Z_OK || status_ == Z_STREAM_END);
    release();
}

} // namespace Qvist
