/*
 * Checks how a printer data value is written to and read from the spooler, both through the io
 * object and by looking at or replacing the stored bytes directly. A compressed value has an
 * 8-byte header, made of three marker bytes, one byte that reading ignores and a little-endian
 * 32-bit capacity, followed by a zlib stream; other values are the plain bytes. The tests compare
 * the stored form with what the system zlib makes of it, then read it back through the io object.
 * Damaged values and refused writes must end in an IOException.
 */
#include "core/Exceptions.h"
#include "core/SmartPtr.h"
#include "testing/SpoolerFixture.h"
#include "sdk/tests/support/StoreText.h"
#include "services/PrinterDataIO.h"
#include "services/PrinterDataValue.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

using Qvist::BackingStore;
using Qvist::IOException;
using Qvist::Printer;
using Qvist::SmartPtr;
using Qvist::Services::PrinterDataIO;
using QvTesting::storeWithText;
using QvTesting::textOfStore;
namespace Sp = QvPlatform::Spooler;
namespace Value = Qvist::Services::PrinterDataValue;

namespace {

constexpr const wchar_t* kName = L"KESTPrinterDefaultsPSettings";

// A missing value fails the test but still returns an empty vector, so callers that index the
// bytes rely on the value being there.
std::vector<uint8_t> stored() {
    auto v = Sp::data(L"Office", L"PrinterDriverData", kName);
    EXPECT_TRUE(v.has_value());
    return v ? v->data : std::vector<uint8_t>{};
}

// Needs at least 8 bytes. The lowest byte comes first: 0x1D, 0x27, 0, 0 gives 0x271D, which is
// 10013. The top byte is cast before the shift because as an int it could run into the sign bit.
uint32_t capacityOf(const std::vector<uint8_t>& v) {
    return v[4] | v[5] << 8 | v[6] << 16 | static_cast<uint32_t>(v[7]) << 24;
}

// What the system zlib makes of the stream behind the header.
std::string inflatedBySystemZlib(const std::vector<uint8_t>& v) {
    // The declared capacity is the only room given to zlib, so this also proves that the header's
    // number is large enough for the text.
    uLongf size = capacityOf(v);
    std::string out(size, '\0');
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, v.data() + 8, v.size() - 8), Z_OK);
    out.resize(size);
    return out;
}

// The fixed seed makes each run use the same bytes, and random bytes give zlib practically nothing
// to shrink.
std::string randomText(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(gen());
    return s;
}

void setStored(const std::vector<uint8_t>& bytes, uint32_t type = REG_BINARY) {
    Sp::setData(L"Office", L"PrinterDriverData", kName, Sp::Value{type, bytes});
}

// Only an IOException becomes a message; any other exception passes through and fails the test.
// "none" means that nothing was thrown.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const IOException& e) {
        return e.msg();
    }
    return "none";
}

class PrinterDataIOTest : public QvTesting::SpoolerFixture {
protected:
    // The name must match kName, or the helpers would look at a different value from the one this
    // object writes.
    SmartPtr<PrinterDataIO> io{
        new PrinterDataIO(Printer(L"Office"), std::string("KESTPrinterDefaultsPSettings"))};
};

TEST_F(PrinterDataIOTest, TenThousandRepeatedBytesAreStoredCompressedBehindTheHeader) {
    const std::string text(10000, 'q');
    io->write(storeWithText(text), true);
    std::vector<uint8_t> v = stored();
    EXPECT_LT(v.size(), 100u);
    EXPECT_EQ((std::vector<uint8_t>(v.begin(), v.begin() + 4)), (std::vector<uint8_t>{0x09, 0x07, 0x70, 0}));
    EXPECT_EQ(capacityOf(v), 10013u); // 10000 + (10000 >> 12) + (10000 >> 14) + 11
    EXPECT_EQ(inflatedBySystemZlib(v), text);
    EXPECT_EQ(Sp::data(L"Office", L"PrinterDriverData", kName)->type, static_cast<uint32_t>(REG_BINARY));

    SmartPtr<BackingStore> back = io->read();
    EXPECT_EQ(back->tell(), 0u);
    EXPECT_EQ(textOfStore(*back), text);
}

TEST_F(PrinterDataIOTest, DataIsCompressedFromNineHundredNinetyBytesOn) {
    struct Case {
        size_t size;
        bool compressed;
        // The capacity is the size plus 11 and the two shifted terms: 990 gives 1001, and 5000
        // gives 5000 + 1 + 0 + 11 = 5012. 990 is also the first size whose bound exceeds 1000. The
        // 0 in the uncompressed cases is not checked.
        uint32_t capacity;
    } cases[] = {{0, false, 0}, {100, false, 0}, {989, false, 0}, {990, true, 1001}, {5000, true, 5012}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string text = randomText(c.size, static_cast<unsigned>(c.size));
        io->write(storeWithText(text), true);
        std::vector<uint8_t> v = stored();
        if (c.compressed) {
            ASSERT_GE(v.size(), 8u);
            EXPECT_EQ(capacityOf(v), c.capacity);
            EXPECT_EQ(inflatedBySystemZlib(v), text); // also data that does not shrink
        } else {
            EXPECT_EQ(std::string(v.begin(), v.end()), text);
        }
        EXPECT_EQ(textOfStore(*io->read()), text);
    }
}

TEST_F(PrinterDataIOTest, TheGenericWriteNeverCompresses) {
    const std::string text(5000, 'a');
    // The call goes through the base class, whose write has no compression argument; 5000 equal
    // bytes would be well above the limit otherwise.
    SmartPtr<Qvist::Services::BackingStoreIO> generic = io;
    generic->write(storeWithText(text));
    std::vector<uint8_t> v = stored();
    EXPECT_EQ(std::string(v.begin(), v.end()), text);
}

TEST_F(PrinterDataIOTest, RawDataThatBeginsLikeTheHeaderIsStoredSoThatItReadsBackUnchanged) {
    for (bool compress : {false, true}) {
        // Five bytes are far below the compression limit, but stored raw they would be taken for a
        // compressed value on reading. They are therefore compressed even when compress is false.
        const std::string text = std::string("\x09\x07\x70", 3) + "zz";
        io->write(storeWithText(text), compress);
        std::vector<uint8_t> v = stored();
        EXPECT_EQ(v[0], 0x09);
        // The first byte would be the same for raw storage; only the successful inflation shows
        // that the value was wrapped.
        EXPECT_EQ(inflatedBySystemZlib(v), text);
        EXPECT_EQ(textOfStore(*io->read()), text);
    }
}

TEST_F(PrinterDataIOTest, ACompressedValueReadsBackWhateverItsFourthByteHolds) {
    const std::string text(3000, 'x');
    io->write(storeWithText(text), true);
    std::vector<uint8_t> v = stored();
    v[3] = 0xAB;
    setStored(v);
    EXPECT_EQ(textOfStore(*io->read()), text);
}

TEST_F(PrinterDataIOTest, MissingAndNonBinaryValuesReadAsEmptyStores) {
    EXPECT_EQ(io->read()->size(), 0u);
    setStored({'a', 0, 'b', 0, 0, 0}, REG_SZ);
    EXPECT_EQ(io->read()->size(), 0u);
    setStored({'r', 'a', 'w'});
    EXPECT_EQ(textOfStore(*io->read()), "raw");
}

TEST_F(PrinterDataIOTest, DamagedCompressedValuesThrow) {
    std::vector<uint8_t> good(8 + 1, 0);
    {
        io->write(storeWithText(std::string(2000, 'k')), true);
        good = stored();
    }
    std::vector<uint8_t> capacityTooSmall = good;
    // Declares room for 10 bytes while the stream expands to 2000.
    capacityTooSmall[4] = 10;
    capacityTooSmall[5] = capacityTooSmall[6] = capacityTooSmall[7] = 0;
    // Cuts off the 4 bytes of the zlib checksum and the last 2 bytes of the compressed data before
    // it.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 6);
    // The first two values end inside the header, so the three marker bytes alone are enough to
    // make a value count as compressed. The third has a complete header with capacity 16, but no
    // zlib stream behind it.
    const std::vector<std::vector<uint8_t>> damaged = {
        {0x09, 0x07, 0x70},
        {0x09, 0x07, 0x70, 0, 0x10, 0, 0},
        {0x09, 0x07, 0x70, 0, 0x10, 0, 0, 0, 'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'},
        capacityTooSmall,
        truncated,
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        setStored(damaged[i]);
        EXPECT_EQ(errorOf([&] { io->read(); }), "Invalid Compressed Data");
    }
}

TEST_F(PrinterDataIOTest, ARefusedWriteIsReportedAndTheOldValueStays) {
    io->write(storeWithText("old"), false);
    for (uint32_t error : {uint32_t(ERROR_ACCESS_DENIED), uint32_t(ERROR_INVALID_PARAMETER)}) {
        SCOPED_TRACE(error);
        // Set anew for each error code, since both codes must lead to the same message and leave
        // the old value readable.
        Sp::failCall("SetPrinterDataW", error);
        EXPECT_EQ(errorOf([&] { io->write(storeWithText("new"), false); }), "Can't write PrinterData");
        EXPECT_EQ(textOfStore(*io->read()), "old");
    }
}

TEST(PrinterDataValue, TheBoundIsComputedInThirtyTwoBits) {
    EXPECT_EQ(Value::bound(0), 11u);
    EXPECT_EQ(Value::bound(989), 1000u);
    EXPECT_EQ(Value::bound(990), 1001u);
    EXPECT_EQ(Value::bound(10000), 10013u);
    // The sum passes 32 bits and wraps to 1310728. The expected side is computed in unsigned
    // 32-bit arithmetic too, so it wraps in the same way.
    EXPECT_EQ(Value::bound(0xFFFFFFFFu), 0xFFFFFFFFu + (0xFFFFFFFFu >> 12) + (0xFFFFFFFFu >> 14) + 11u);
}

TEST(PrinterDataValue, ExpansionStopsAtTheFixedMaximumWhateverTheHeaderDeclares) {
    // A small stream that expands far beyond the limit, declaring the largest capacity.
    std::vector<uint8_t> big(Value::kMaxExpandedSize + 1, 'z');
    uLongf room = compressBound(big.size());
    std::vector<uint8_t> value(8 + room, 0);
    ASSERT_EQ(compress(value.data() + 8, &room, big.data(), big.size()), Z_OK);
    // compress has set room to the real length, so the unused tail is dropped and the value ends
    // with the stream.
    value.resize(8 + room);
    value[0] = 0x09, value[1] = 0x07, value[2] = 0x70;
    // With the largest possible capacity declared, the header gives no reason to refuse the value;
    // only the fixed maximum can.
    value[4] = value[5] = value[6] = value[7] = 0xFF;
    EXPECT_THROW(Value::decode(value), IOException);
}

} // namespace
