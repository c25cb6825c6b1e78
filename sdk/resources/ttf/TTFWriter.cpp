/*
 * Keeps the tables sorted by tag and writes them out as a complete font. write first settles the
 * fields that depend on other tables, then measures and checksums each table, builds the
 * directory, and patches the whole-file adjustment into "head" before any byte goes out. That
 * order matters, because the directory comes first in the file yet records the offset, length and
 * checksum of everything behind it.
 */
#include "resources/ttf/TTFWriter.h"

#include "core/BigEndian.h"
#include "resources/ttf/TTFGlyphTable.h"
#include "resources/ttf/TTFHeadTable.h"
#include "resources/ttf/TTFMaxpTable.h"

#include <algorithm>
#include <array>

namespace Qvist::Convert2Ttf {

namespace {

constexpr size_t kOffsetTable = 12;
constexpr size_t kDirectoryEntry = 16;
// The 32-bit sum that a finished font's words must come to.
constexpr uint32_t kChecksumMagic = 0xB1B0AFBA;

size_t padded(size_t n) {
    // Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
    return (n + 3) & ~size_t(3);
}

// A checksum over bytes that arrive in pieces.
class Checksum {
public:
    void add(const uint8_t* bytes, size_t length) {
        for (size_t i = 0; i < length; ++i) {
            // Bytes gather into big-endian words, and a partial word carries over to the next
            // call, so the way the data is split does not change the sum.
            word_ = word_ << 8 | bytes[i];
            if (++filled_ == 4) {
                sum_ += word_;
                word_ = 0;
                filled_ = 0;
            }
        }
    }
    // A partial last word counts as if zeros followed it: the bytes 01 02 03 04 05 sum to
    // 0x01020304 + 0x05000000 = 0x06020304.
    uint32_t value() const { return filled_ ? sum_ + (word_ << (8 * (4 - filled_))) : sum_; }

private:
    uint32_t sum_ = 0;
    uint32_t word_ = 0;
    int filled_ = 0;
};

// One table as it is written: its bytes in memory or its store.
struct Entry {
    TTFTable* table;
    const uint8_t* bytes = nullptr;
    SmartPtr<BackingStore> store;
    size_t length = 0;
    size_t offset = 0;
    uint32_t checksum = 0;
};

uint32_t checksumOf(Entry& e) {
    if (e.bytes)
        return TTFWriter::checksum(e.bytes, e.length);
    Checksum sum;
    std::array<uint8_t, 4096> chunk;
    e.store->seekStart(0);
    size_t n;
    while ((n = e.store->read(reinterpret_cast<char*>(chunk.data()), chunk.size())) > 0)
        sum.add(chunk.data(), n);
    // Rewound again because write() later copies the store from its current position.
    e.store->seekStart(0);
    return sum.value();
}

} // namespace

TTFWriter::TTFWriter() = default;
TTFWriter::~TTFWriter() = default;

TTFTable* TTFWriter::addTable(std::unique_ptr<TTFTable> table) {
    const uint32_t tag = table->getTag();
    // Inserting before the first tag that is not smaller keeps the directory in ascending order. A
    // table with a tag already present goes ahead of the older one, so firstTable finds the newer.
    auto at = std::find_if(tables_.begin(), tables_.end(), [&](const auto& t) { return t->getTag() >= tag; });
    return tables_.insert(at, std::move(table))->get();
}

uint32_t TTFWriter::checksum(const uint8_t* bytes, size_t length) {
    Checksum sum;
    sum.add(bytes, length);
    return sum.value();
}

template <class Table> Table* TTFWriter::firstTable(const char* tag) const {
    const uint32_t wanted = TTFTable::tagOf(tag);
    for (const auto& t : tables_)
        if (t->getTag() == wanted)
            return dynamic_cast<Table*>(t.get());
    return nullptr;
}

void TTFWriter::write(SmartPtr<BackingStore> out) {
    const size_t n = tables_.size();
    // "maxp" gives the largest glyph of the glyphs written, whoever built the tables.
    auto* maxp = firstTable<TTFMaxpTable>("maxp");
    // The maxima must be in place before the loop below takes the checksum of "maxp".
    if (const auto* glyf = firstTable<TTFGlyphTable>("glyf"); maxp && glyf)
        maxp->setMaxima(glyf->maxPoints(), glyf->maxContours());
    TTFHeadTable* head = firstTable<TTFHeadTable>("head");
    if (head)
        head->setCheckSumAdjustment(0);

    std::vector<Entry> entries;
    entries.reserve(n);
    size_t offset = kOffsetTable + kDirectoryEntry * n;
    for (const auto& t : tables_) {
        Entry e{t.get()};
        int length = 0;
        // Memory is asked first. A block of zero bytes may also give a null pointer, and then the
        // default empty store yields length 0.
        e.bytes = t->getBytes(length);
        if (e.bytes) {
            e.length = static_cast<size_t>(std::max(length, 0));
        } else {
            e.store = t->getData();
            e.length = e.store->size();
        }
        e.offset = offset;
        e.checksum = checksumOf(e);
        // The directory keeps the true length while the next table starts on a four-byte boundary:
        // a table of 29 bytes at 220 is followed by one at 252.
        offset = padded(offset + e.length);
        entries.push_back(e);
    }
    const size_t total = offset;

    std::vector<uint8_t> header(kOffsetTable + kDirectoryEntry * n, 0);
    size_t power = 1, log2 = 0;
    // With 13 tables power is 8 and log2 is 3, so the search fields become 128, 3 and 16 * 13 -
    // 128 = 80.
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    BigEndian::storeU32(&header[0], 0x00010000);
    BigEndian::storeU16(&header[4], static_cast<uint16_t>(n));
    if (n) {
        BigEndian::storeU16(&header[6], static_cast<uint16_t>(16 * power));
        BigEndian::storeU16(&header[8], static_cast<uint16_t>(log2));
        BigEndian::storeU16(&header[10], static_cast<uint16_t>(16 * n - 16 * power));
    }
    uint32_t sum = 0;
    for (size_t i = 0; i < n; ++i) {
        uint8_t* d = &header[kOffsetTable + kDirectoryEntry * i];
        BigEndian::storeU32(d, entries[i].table->getTag());
        BigEndian::storeU32(d + 4, entries[i].checksum);
        BigEndian::storeU32(d + 8, static_cast<uint32_t>(entries[i].offset));
        BigEndian::storeU32(d + 12, static_cast<uint32_t>(entries[i].length));
        sum += entries[i].checksum;
    }
    // Every table starts on a word boundary and is padded with zeros, so the table sums plus the
    // header's equal the sum of the whole file, wrapping at 32 bits.
    sum += checksum(header.data(), header.size());
    if (head) {
        // The adjustment changes the bytes of "head" but not its directory checksum, which stays
        // the one taken with the field at zero.
        head->setCheckSumAdjustment(kChecksumMagic - sum);
        for (Entry& e : entries)
            if (e.table == head) {
                int length = 0;
                e.bytes = head->getBytes(length);
            }
    }

    out->reserve(total);
    out->write(reinterpret_cast<const char*>(header.data()), header.size());
    static constexpr char kZeros[4] = {};
    size_t written = header.size();
    for (Entry& e : entries) {
        if (e.bytes)
            out->write(reinterpret_cast<const char*>(e.bytes), e.length);
        else
            out->readFrom(e.store, -1);
        written += e.length;
        // Adds zero to three bytes, the last table included, so the output matches both the
        // offsets above and the reserved total.
        out->write(kZeros, padded(written) - written);
        written = padded(written);
    }
}

} // namespace Qvist::Convert2Ttf
