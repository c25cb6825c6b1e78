#include "core/BackingStore.h"
#include "core/DeflateStream.h"
#include "sdk/tests/support/StoreText.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

// Inflates a raw deflate stream with the system zlib; fails the test on a bad stream.
std::string inflateRaw(const std::string& compressed) {
    z_stream zs{};
    EXPECT_EQ(inflateInit2(&zs, -15), Z_OK);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    zs.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    int rc = Z_OK;
    while (rc == Z_OK) {
        unsigned char chunk[16384];
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(reinterpret_cast<char*>(chunk), sizeof chunk - zs.avail_out);
    }
    EXPECT_EQ(rc, Z_STREAM_END);
    EXPECT_EQ(zs.avail_in, 0u) << "bytes after the end of the stream";
    inflateEnd(&zs);
    return out;
}

uint32_t systemCrc(const std::string& data) {
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

} // namespace

TEST(DeflateStream, EmptyStreamIsTheEmptyBlock) {
    SmartPtr<BackingStore> out(new BackingStore());
    SmartPtr<DeflateStream> d(new DeflateStream(out));
    d->open();
    d->close();
    EXPECT_EQ(QvTesting::textOfStore(*out), std::string("\x03\x00", 2));
    EXPECT_EQ(d->getInputCRC32(), 0u);
}

TEST(DeflateStream, ShortInputRoundTripsWithItsCrc) {
    SmartPtr<BackingStore> out(new BackingStore());
    SmartPtr<DeflateStream> d(new DeflateStream(out));
    d->open();
    d->writeStr("ab");
    d->write("c", 1);
    d->write("", 0);
    d->close();
    EXPECT_EQ(d->getInputCRC32(), 0x352441C2u);
    EXPECT_EQ(inflateRaw(QvTesting::textOfStore(*out)), "abc");
}

// Compressed data reaches the store in whole 4096-byte blocks while writing; close adds the
// rest. Random data keeps the output large enough to need many blocks.
TEST(DeflateStream, LargeInputArrivesInBlocksAndInflatesBack) {
    const std::string input = randomBytes(80000, 7) + std::string(20000, 'x'); // 100,000 bytes
    SmartPtr<BackingStore> out(new BackingStore());
    SmartPtr<DeflateStream> d(new DeflateStream(out));
    d->open();
    size_t at = 0, step = 1;
    while (at < input.size()) {
        size_t n = std::min(step, input.size() - at);
        d->write(input.data() + at, n);
        at += n;
        step = step * 3 + 1;
        EXPECT_EQ(out->size() % 4096, 0u) << "after " << at << " bytes";
    }
    EXPECT_GE(out->size(), 4096u * 15);
    d->close();
    EXPECT_EQ(d->getInputCRC32(), systemCrc(input));
    EXPECT_EQ(inflateRaw(QvTesting::textOfStore(*out)), input);
}

TEST(DeflateStream, WritesOutsideAnOpenStreamAreRefused) {
    SmartPtr<BackingStore> out(new BackingStore());
    SmartPtr<DeflateStream> d(new DeflateStream(out));
    d->write("before", 6);
    d->close(); // nothing to finish
    EXPECT_EQ(out->size(), 0u);
    EXPECT_EQ(d->getInputCRC32(), 0u);

    d->open();
    d->write("abc", 3);
    d->close();
    d->write("after", 5);
    EXPECT_EQ(d->getInputCRC32(), 0x352441C2u);
    EXPECT_EQ(inflateRaw(QvTesting::textOfStore(*out)), "abc");
}

TEST(DeflateStream, ReopenStartsAFreshStream) {
    SmartPtr<BackingStore> first(new BackingStore());
    SmartPtr<DeflateStream> d(new DeflateStream(first));
    d->open();
    d->write("abc", 3);
    d->open(); // the unfinished stream is dropped, its compressor freed
    d->write("xyz", 3);
    d->close();
    EXPECT_EQ(d->getInputCRC32(), systemCrc("xyz"));
}

// Destroyed without close: the compressor is freed (the leak checker would report it) and
// nothing of the unfinished stream reaches the store.
TEST(DeflateStream, DestructionWithoutCloseFreesTheCompressor) {
    SmartPtr<BackingStore> out(new BackingStore());
    {
        SmartPtr<DeflateStream> d(new DeflateStream(out));
        d->open();
        d->write("abc", 3);
    }
    EXPECT_EQ(out->size(), 0u);
}
