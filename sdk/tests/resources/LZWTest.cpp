// TIFF's LZW code stream as compressLZW writes it: exact codes for small inputs, the width
// switches and the table's restart, and large mixed inputs that the TIFF library decodes back.
#include "resources/LZWByteStream.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/Pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Qvist::BackingStore;
using Qvist::SmartPtr;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes compressed(const std::string& input) {
    SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
    std::string data = input;
    compressLZW(data.data(), static_cast<unsigned>(data.size()), out);
    const std::string bytes = QvTesting::textOfStore(*out);
    return Bytes(bytes.begin(), bytes.end());
}

// The codes of a stream read back the way TIFF's decoders read them: the width grows one code
// early, and a Clear code starts again at 9 bits.
std::vector<unsigned> codesOf(const Bytes& stream) {
    std::vector<unsigned> codes;
    size_t bit = 0;
    unsigned width = 9, next = 258;
    while (bit + width <= stream.size() * 8) {
        unsigned code = 0;
        for (unsigned i = 0; i < width; ++i, ++bit)
            code = code << 1 | (stream[bit / 8] >> (7 - bit % 8) & 1u);
        codes.push_back(code);
        if (code == 257)
            break;
        if (code == 256) {
            width = 9, next = 258;
            continue;
        }
        if (codes.size() > 1 && codes[codes.size() - 2] != 256)
            ++next;
        if (next + 1 >= (1u << width) && width < 12)
            ++width;
    }
    return codes;
}

} // namespace

TEST(LZW, SmallInputsGiveTheirExactCodes) {
    EXPECT_EQ(compressed(""), (Bytes{0x80, 0x80})) << "End-of-Information alone";
    EXPECT_EQ(compressed("abc"), (Bytes{0x80, 0x18, 0x4C, 0x46, 0x38, 0x08}));
    EXPECT_EQ(codesOf(compressed("aaaa")), (std::vector<unsigned>{256, 97, 258, 97, 257}));
    EXPECT_EQ(codesOf(compressed("abc")), (std::vector<unsigned>{256, 97, 98, 99, 257}));
}

TEST(LZW, TheWidthGrowsAfterCode511AndTheTableStartsAgainAfter4093) {
    // Distinct pairs of bytes make a new code for nearly every byte.
    std::string input;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            input += {static_cast<char>(a), static_cast<char>(b)};
    const Bytes stream = compressed(input);
    const std::vector<unsigned> codes = codesOf(stream);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), 257u);
    // A Clear code past the start: the table was full.
    size_t clear = 0;
    for (size_t i = 1; i < codes.size(); ++i)
        if (codes[i] == 256) {
            clear = i;
            break;
        }
    ASSERT_NE(clear, 0u);
    // Codes 258 to 4093 were assigned before it: one per emitted code after the first.
    EXPECT_EQ(clear, size_t{4093 - 258 + 2});
    // The library decodes the whole stream, across the width switches and the restart.
    EXPECT_EQ(QvTesting::decodeLzwStripWithLibtiff(std::string(stream.begin(), stream.end()), input.size()),
              Bytes(input.begin(), input.end()));
}

TEST(LZW, TheWidthIsTenBitsForTheFirstCodeAfter511IsAssigned) {
    // 256 distinct bytes: each one after the first ends a string and assigns a code, 258 to 512.
    std::string input;
    for (int a = 0; a < 128; ++a)
        input += {static_cast<char>(a), static_cast<char>(255 - a)};
    const Bytes stream = compressed(input);
    const std::vector<unsigned> codes = codesOf(stream);
    EXPECT_EQ(codes.size(), size_t{1 + 256 + 1});
    EXPECT_EQ(codes.front(), 256u);
    EXPECT_EQ(codes.back(), 257u);
    EXPECT_EQ(codes[255], uint8_t(input[254])) << "the first code after 511 was assigned";
    // Clear and the 254 codes that assigned 258 to 511 at 9 bits; the last three at 10.
    EXPECT_EQ(stream.size(), size_t{(255 * 9 + 3 * 10 + 7) / 8});
}

TEST(LZW, AppendingKeepsTheStoresBytesInFrontAndLeavesItAtTheStart) {
    SmartPtr<BackingStore> out = QvTesting::storeWithText("head");
    out->seekEnd(0);
    std::string data = "abc";
    compressLZW(data.data(), 3, out);
    EXPECT_EQ(out->tell(), 0u);
    EXPECT_EQ(QvTesting::textOfStore(*out), std::string("head\x80\x18\x4C\x46\x38\x08"));
}

TEST(LZW, SixteenMegabytesOfMixedDataDecodeThroughTheLibrary) {
    const std::string input = QvTesting::mixedBytes(16 << 20);
    SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
    std::string data = input;
    compressLZW(data.data(), static_cast<unsigned>(data.size()), out);
    const std::string stream = QvTesting::textOfStore(*out);
    EXPECT_LT(stream.size(), input.size());
    EXPECT_EQ(QvTesting::decodeLzwStripWithLibtiff(stream, input.size()), Bytes(input.begin(), input.end()));
}

TEST(LZW, TheCodeStreamIsTheTiffLibrarysOwn) {
    for (size_t size : {size_t{1}, size_t{300}, size_t{1} << 20}) {
        SCOPED_TRACE(size);
        const std::string input = QvTesting::mixedBytes(size);
        const Bytes ours = compressed(input);
        EXPECT_EQ(std::string(ours.begin(), ours.end()), QvTesting::encodeLzwStripWithLibtiff(input));
    }
}

TEST(LZW, TheStreamWritesInPiecesAsInOneAndRefusesAfterClosing) {
    const std::string input = QvTesting::mixedBytes(100000);
    SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
    ByteStream end;
    LZWByteStream stream(&end, out);
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
    EXPECT_EQ(stream.write(bytes, 10), 0);
    EXPECT_EQ(stream.writeByte(bytes[10]), 0);
    EXPECT_EQ(stream.writeEach(bytes + 11, 1000), 0);
    EXPECT_EQ(stream.write(bytes + 1011, static_cast<unsigned>(input.size() - 1011)), 0);
    EXPECT_EQ(stream.close(), 0);
    EXPECT_TRUE(stream.isClosed());
    EXPECT_TRUE(end.isClosed()) << "close reaches the next stream";
    EXPECT_EQ(QvTesting::textOfStore(*out), [&] {
        const Bytes whole = compressed(input);
        return std::string(whole.begin(), whole.end());
    }());
    EXPECT_EQ(stream.write(bytes, 1), 1);
    EXPECT_EQ(stream.writeByte(1), 1);
}
