#include "resources/LZWByteStream.h"

#include <array>
#include <cstdint>

namespace {

constexpr unsigned kClear = 256;
constexpr unsigned kEndOfInformation = 257;
constexpr unsigned kFirstCode = 258;
constexpr unsigned kSmallestWidth = 9;
// The code whose assignment fills the table: the next one would need 13 bits.
constexpr unsigned kLastCode = 4093;
constexpr unsigned kNoPrefix = 0xFFFF;
constexpr int kHashSize = 9001;
constexpr uint32_t kCheckGap = 10000;
constexpr size_t kBufferSize = 4096;
// Room for the codes one input byte can emit, with the end of the stream.
constexpr size_t kFlushMargin = 5;

constexpr unsigned largestCodeOf(unsigned width) {
    return (1u << width) - 1;
}

} // namespace

// The encoder's state between writes: the code width, the table and the codes' bits not yet
// written out.
struct LZWEncoderState {
    struct Entry {
        int32_t key = -1;
        uint16_t code = 0;
    };

    // The state the encoding loop keeps in locals while it runs.
    struct Coder {
        unsigned width = kSmallestWidth;
        unsigned largestCode = largestCodeOf(kSmallestWidth);
        unsigned nextCode = kFirstCode;
        uint32_t accumulator = 0;
        uint32_t accumulated = 0;
        unsigned prefix = kNoPrefix;
        uint32_t checkpoint = kCheckGap;
        uint32_t lastRatio = 0;
        uint32_t inCount = 0;
        uint32_t outCount = 0;

        // Appends the code at the current width: one or two whole bytes go to the buffer.
        void emit(unsigned code, unsigned char* buffer, size_t& position) {
            accumulator = accumulator << width | code;
            accumulated += width;
            buffer[position++] = static_cast<unsigned char>(accumulator >> (accumulated - 8));
            accumulated -= 8;
            if (accumulated >= 8) {
                buffer[position++] = static_cast<unsigned char>(accumulator >> (accumulated - 8));
                accumulated -= 8;
            }
            outCount += width;
        }
    };

    Coder coder;
    size_t flushLimit = kBufferSize - kFlushMargin;
    std::array<Entry, kHashSize> table{};

    // An empty table, a Clear code at the current width, then 9-bit codes again.
    void reset(unsigned char* buffer, size_t& position) {
        table.fill(Entry{});
        coder.lastRatio = coder.inCount = coder.outCount = 0;
        coder.emit(kClear, buffer, position);
        coder.width = kSmallestWidth;
        coder.largestCode = largestCodeOf(kSmallestWidth);
        coder.nextCode = kFirstCode;
    }
};

LZWByteStream::LZWByteStream(ByteStream* next, Qvist::SmartPtr<Qvist::BackingStore> store)
    : next_(next), state_(new LZWEncoderState()), buffer_(new unsigned char[kBufferSize]),
      bufferSize_(kBufferSize), store_(store) {
    state_->flushLimit = bufferSize_ - kFlushMargin;
}

LZWByteStream::~LZWByteStream() = default;

void LZWByteStream::flushIfFull(size_t& position) {
    if (position <= state_->flushLimit)
        return;
    if (store_) {
        store_->seekEnd(0);
        store_->write(reinterpret_cast<const char*>(buffer_.get()), position);
    }
    position = 0;
}

void LZWByteStream::encode(const unsigned char* data, size_t length) {
    if (length == 0)
        return;
    LZWEncoderState& state = *state_;
    unsigned char* const buffer = buffer_.get();
    // The loop keeps its state in locals: the buffer's bytes could alias the members.
    LZWEncoderState::Coder c = state.coder;
    size_t position = position_;
    size_t at = 0;
    if (c.prefix == kNoPrefix) {
        c.emit(kClear, buffer, position);
        c.prefix = data[at++];
        ++c.inCount;
    }
    for (; at < length; ++at) {
        const unsigned byte = data[at];
        ++c.inCount;
        const int32_t key = static_cast<int32_t>(byte << 12) + static_cast<int32_t>(c.prefix);
        int h = static_cast<int>((byte << 5) ^ c.prefix);
        if (state.table[h].key == key) {
            c.prefix = state.table[h].code;
            continue;
        }
        bool found = false;
        if (state.table[h].key >= 0) {
            const int step = h == 0 ? 1 : kHashSize - h;
            do {
                h -= step;
                if (h < 0)
                    h += kHashSize;
                if (state.table[h].key == key) {
                    found = true;
                    break;
                }
            } while (state.table[h].key >= 0);
        }
        if (found) {
            c.prefix = state.table[h].code;
            continue;
        }
        // A new string: its prefix goes out and it gets the next code.
        flushIfFull(position);
        c.emit(c.prefix, buffer, position);
        const unsigned assigned = c.nextCode++;
        state.table[h] = {key, static_cast<uint16_t>(assigned)};
        c.prefix = byte;
        if (assigned == kLastCode) {
            state.coder = c;
            state.reset(buffer, position);
            c = state.coder;
        } else if (c.nextCode > c.largestCode) {
            ++c.width;
            c.largestCode = largestCodeOf(c.width);
        } else if (c.inCount >= c.checkpoint) {
            // The table starts again once the ratio stops growing.
            c.checkpoint = c.inCount + kCheckGap;
            uint32_t ratio = 0;
            if (c.inCount > 0x7FFFFF) {
                const uint32_t out = c.outCount >> 8;
                ratio = out == 0 ? 0x7FFFFFFF : c.inCount / out;
            } else {
                ratio = (c.inCount << 8) / c.outCount;
            }
            if (ratio <= c.lastRatio) {
                state.coder = c;
                state.reset(buffer, position);
                c = state.coder;
            } else {
                c.lastRatio = ratio;
            }
        }
    }
    state.coder = c;
    position_ = position;
}

int LZWByteStream::write(const unsigned char* data, unsigned int length) {
    if (!state_)
        return 1;
    encode(data, length);
    return 0;
}

int LZWByteStream::writeByte(int byte) {
    if (!state_)
        return 1;
    const unsigned char value = static_cast<unsigned char>(byte);
    encode(&value, 1);
    return 0;
}

int LZWByteStream::writeEach(const unsigned char* data, unsigned int length) {
    for (unsigned int i = 0; i < length; ++i)
        writeByte(data[i]);
    return 0;
}

int LZWByteStream::flush() {
    if (next_)
        next_->flush();
    return 0;
}

void LZWByteStream::finish() {
    flushIfFull(position_);
    LZWEncoderState::Coder& c = state_->coder;
    unsigned char* const buffer = buffer_.get();
    if (c.prefix != kNoPrefix) {
        c.emit(c.prefix, buffer, position_);
        c.prefix = kNoPrefix;
    }
    c.emit(kEndOfInformation, buffer, position_);
    if (c.accumulated > 0)
        buffer[position_++] = static_cast<unsigned char>(c.accumulator << (8 - c.accumulated));
    pending_ = position_;
    position_ = 0;
}

int LZWByteStream::close() {
    if (state_) {
        finish();
        state_.reset();
    }
    if (pending_ > 0 && store_) {
        store_->seekEnd(0);
        store_->write(reinterpret_cast<const char*>(buffer_.get()), pending_);
    }
    pending_ = 0;
    if (next_)
        next_->close();
    closed_ = true;
    return 0;
}

void compressLZW(void* data, unsigned int length, Qvist::SmartPtr<Qvist::BackingStore> out) {
    ByteStream end;
    LZWByteStream stream(&end, out);
    stream.write(static_cast<const unsigned char*>(data), length);
    stream.close();
    if (out)
        out->seekStart(0);
}
