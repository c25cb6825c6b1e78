#include "services/PrinterDataValue.h"

#include "core/Exceptions.h"

#include <zlib.h>

#include <algorithm>

namespace Qvist::Services::PrinterDataValue {
namespace {

constexpr uint8_t kMark[3] = {0x09, 0x07, 0x70};
constexpr size_t kHeaderSize = 8;
// Raw data is kept as it is while its bound stays at or below this.
constexpr uint32_t kRawLimit = 1000;
constexpr size_t kInflateChunk = 16384;

void putLe32(uint8_t* out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t getLe32(const uint8_t* in) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(in[i]) << (8 * i);
    return v;
}

[[noreturn]] void invalid() {
    throw IOException("Invalid Compressed Data");
}

} // namespace

uint32_t bound(uint32_t n) {
    return n + (n >> 12) + (n >> 14) + 11;
}

bool hasHeader(const std::vector<uint8_t>& value) {
    return value.size() >= 3 && std::equal(kMark, kMark + 3, value.begin());
}

void encode(std::vector<uint8_t>& data, bool compress) {
    if (data.size() > UINT32_MAX)
        throw IOException("Can't compress PrinterData");
    uint32_t n = static_cast<uint32_t>(data.size());
    uint32_t b = bound(n);
    bool wanted = compress && b > kRawLimit;
    if (!wanted && !hasHeader(data))
        return;
    // The header's capacity is the bound above; the compressor gets the room this zlib build
    // says it may need, so that data that does not shrink still compresses.
    uLongf room = std::max<uLongf>(compressBound(n), b);
    std::vector<uint8_t> out(kHeaderSize + room, 0);
    std::copy(kMark, kMark + 3, out.begin());
    putLe32(out.data() + 4, b);
    if (::compress(out.data() + kHeaderSize, &room, data.data(), n) != Z_OK)
        throw IOException("Can't compress PrinterData");
    out.resize(kHeaderSize + room);
    data.swap(out);
}

void decode(std::vector<uint8_t>& value) {
    if (!hasHeader(value))
        return;
    if (value.size() < kHeaderSize)
        invalid();
    const uint32_t limit = std::min(getLe32(value.data() + 4), kMaxExpandedSize);

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw std::bad_alloc();
    std::vector<uint8_t> out;
    zs.next_in = value.data() + kHeaderSize;
    zs.avail_in = static_cast<uInt>(value.size() - kHeaderSize);
    int rc = Z_OK;
    while (rc == Z_OK) {
        // One byte past the limit is asked for, so that a stream that would grow beyond it is seen.
        size_t room = std::min<size_t>(kInflateChunk, static_cast<size_t>(limit) + 1 - out.size());
        size_t used = out.size();
        out.resize(used + room);
        zs.next_out = out.data() + used;
        zs.avail_out = static_cast<uInt>(room);
        rc = inflate(&zs, Z_NO_FLUSH);
        out.resize(out.size() - zs.avail_out);
        if (out.size() > limit)
            rc = Z_BUF_ERROR;
        else if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)
            rc = Z_BUF_ERROR; // the stream ends before its end mark
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        invalid();
    value.swap(out);
}

std::vector<uint8_t> bytesOf(SmartPtr<BackingStore> store) {
    std::vector<uint8_t> bytes;
    if (!store)
        return bytes;
    bytes.resize(store->size());
    store->seekStart(0);
    size_t got = bytes.empty() ? 0 : store->read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    bytes.resize(got);
    return bytes;
}

SmartPtr<BackingStore> storeOf(const std::vector<uint8_t>& bytes, SmartPtr<Store> backing) {
    SmartPtr<BackingStore> store(
        new BackingStore(static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)), backing));
    if (!bytes.empty())
        store->write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    store->seekStart(0);
    return store;
}

} // namespace Qvist::Services::PrinterDataValue
