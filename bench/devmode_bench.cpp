// A whole DEVMODE (public part, a Unidrv core part and a private block of 300 fields) read into
// settings and written back, against a hand-written read and write of the same fields measured in
// the same run: the block's records walked and checked, each value decoded by its type into a
// plain map of settings by name with the public fields beside them, and the records and public
// fields written back from that map. Printed as a ratio; memcpy of the bytes is an extra line.
#include "core/LittleEndian.h"
#include "devmode/Checksums.h"
#include "devmode/Devmode.h"
#include "services/logger/NullLogger.h"
#include "testing/DevmodeBuffers.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

using namespace Qvist;

namespace {

namespace LE = LittleEndian;
using namespace KestBlock;

constexpr uint16_t kCoreSize = 24;

// 300 fields of the four kinds, in turn: integers, texts, reals and three-option enumerations.
std::vector<std::string> fieldRows() {
    std::vector<std::string> rows;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "Feature" + std::to_string(1000 + i);
        switch (i % 4) {
        case 0:
            rows.insert(rows.end(), {name, "int", "#value", std::to_string(i)});
            break;
        case 1:
            rows.insert(rows.end(), {name, "string", "#value", "Text " + std::to_string(i)});
            break;
        case 2:
            rows.insert(rows.end(), {name, "real", "#value", "1.5"});
            break;
        default:
            for (const char* option : {"Off", "Low", "High"})
                rows.insert(rows.end(), {name, "enum", option, "Low"});
        }
    }
    return rows;
}

struct Fixture {
    Fixture()
        : logger(new Services::NullLogger), fields(new PrivateDevmode(logger, fieldRows())),
          devmode(new Devmode(logger, SmartPtr<PublicDevMode>(), fields)),
          whole(QvTesting::wholeDevmode(QvTesting::publicDevmode(), QvTesting::CoreLayout::Unidrv, kCoreSize,
                                        QvTesting::blockOf(*fields))) {
        Services::Logger::setInstance(logger);
    }

    SmartPtr<Services::Logger> logger;
    SmartPtr<PrivateDevmode> fields;
    SmartPtr<Devmode> devmode;
    std::vector<uint8_t> whole;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void ReadAndWrite(benchmark::State& state) {
    Fixture& f = fixture();
    DEVMODEW* publicPart = QvTesting::devmodeIn(f.whole);
    KestDevMode* block = QvTesting::blockIn(f.whole, QvTesting::blockOffsetIn(kCoreSize));
    size_t settingsCount = 0;
    for (auto _ : state) {
        PropertyManager settings;
        f.devmode->readFrom(publicPart, block, nullptr, settings);
        f.devmode->writeTo(settings, nullptr, publicPart, block);
        settingsCount = settings.size();
        benchmark::ClobberMemory();
    }
    state.counters["settings"] = static_cast<double>(settingsCount);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.whole.size()));
}

void Memcpy(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<uint8_t> copy(f.whole.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), f.whole.data(), f.whole.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.whole.size()));
}

// ---- the hand-written read and write of the same fields ----

using PlainValue = std::variant<int32_t, double, std::string>;
using PlainSettings = std::map<std::string, PlainValue>;

// The private fields as a plain table: id, name, type and, for an enumeration, its options.
struct PlainField {
    uint32_t id = 0;
    std::string name;
    DevmodeField::Type type = DevmodeField::Signed;
    std::map<uint32_t, std::string> optionOf;
    std::map<std::string, uint32_t> valueOf;
};

struct PlainFields {
    std::vector<PlainField> fields; // by ascending id, the order records are written in
    std::unordered_map<uint32_t, size_t> byId;
};

uint32_t hashOf(const std::string& text) {
    return genChecksum(text.data(), static_cast<unsigned>(text.size()));
}

uint16_t fletcherOf(const uint8_t* data, size_t length) {
    return genFletcherChecksum(reinterpret_cast<const char*>(data), static_cast<unsigned>(length));
}

PlainFields plainFields(const std::vector<std::string>& rows) {
    std::map<uint32_t, PlainField> byId;
    for (size_t row = 0; row + 4 <= rows.size(); row += 4) {
        PlainField& field = byId[hashOf(rows[row])];
        field.id = hashOf(rows[row]);
        field.name = rows[row];
        const std::string& type = rows[row + 1];
        field.type = type == "int"      ? DevmodeField::Signed
                     : type == "real"   ? DevmodeField::Real
                     : type == "string" ? DevmodeField::String
                                        : DevmodeField::Enum;
        if (field.type == DevmodeField::Enum) {
            field.optionOf[hashOf(rows[row + 2])] = rows[row + 2];
            field.valueOf[rows[row + 2]] = hashOf(rows[row + 2]);
        }
    }
    PlainFields plain;
    for (auto& [id, field] : byId) {
        plain.byId[id] = plain.fields.size();
        plain.fields.push_back(std::move(field));
    }
    return plain;
}

// The paper names of the public part's paper ids this benchmark's DEVMODE can hold.
const std::pair<int16_t, const char*> kPapers[] = {
    {DMPAPER_LETTER, "Letter"}, {DMPAPER_A3, "A3"}, {DMPAPER_A4, "A4"}, {DMPAPER_A5, "A5"}};

void readPublic(const DEVMODEW& dm, PlainSettings& settings) {
    if (dm.dmFields & DM_ORIENTATION)
        settings["Orientation"] =
            std::string(dm.dmOrientation == DMORIENT_PORTRAIT ? "Portrait" : "Landscape");
    if (dm.dmFields & DM_PAPERSIZE)
        for (const auto& [id, name] : kPapers)
            if (id == dm.dmPaperSize)
                settings["PaperSize"] = std::string(name);
    if (dm.dmFields & DM_COPIES)
        settings["NumberOfCopies"] = static_cast<int32_t>(dm.dmCopies);
    if (dm.dmFields & DM_COLOR)
        settings["Color"] = std::string(dm.dmColor == DMCOLOR_MONOCHROME ? "Black-White" : "Auto");
    if (dm.dmFields & DM_DUPLEX)
        settings["_2SidePrinting"] = std::string(dm.dmDuplex == DMDUP_HORIZONTAL ? "ShortEdge"
                                                 : dm.dmDuplex == DMDUP_VERTICAL ? "LongEdge"
                                                                                 : "None");
    if (dm.dmFields & DM_COLLATE)
        settings["Collate"] = std::string(dm.dmCollate == DMCOLLATE_TRUE ? "collate" : "uncollate");
}

void writePublic(const PlainSettings& settings, DEVMODEW& dm) {
    auto text = [&](const char* name) -> const std::string* {
        auto found = settings.find(name);
        return found == settings.end() ? nullptr : std::get_if<std::string>(&found->second);
    };
    if (const std::string* v = text("Orientation"))
        dm.dmOrientation = *v == "Portrait" ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    if (const std::string* v = text("PaperSize"))
        for (const auto& [id, name] : kPapers)
            if (*v == name) {
                dm.dmFields |= DM_PAPERSIZE;
                dm.dmPaperSize = id;
            }
    if (auto copies = settings.find("NumberOfCopies"); copies != settings.end())
        if (const int32_t* v = std::get_if<int32_t>(&copies->second)) {
            dm.dmFields |= DM_COPIES;
            dm.dmCopies = static_cast<short>(*v);
        }
    if (const std::string* v = text("Color")) {
        dm.dmFields |= DM_COLOR;
        dm.dmColor = *v == "Black-White" ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR;
    }
    if (const std::string* v = text("_2SidePrinting")) {
        dm.dmFields |= DM_DUPLEX;
        dm.dmDuplex = *v == "ShortEdge"  ? DMDUP_HORIZONTAL
                      : *v == "LongEdge" ? DMDUP_VERTICAL
                                         : DMDUP_SIMPLEX;
    }
    if (const std::string* v = text("Collate")) {
        dm.dmFields |= DM_COLLATE;
        dm.dmCollate = *v == "uncollate" ? DMCOLLATE_FALSE : DMCOLLATE_TRUE;
    }
}

// Each record of the block whose header and data sums hold and whose id is a field's, decoded
// into the settings under the field's name.
void readBlock(const PlainFields& plain, const uint8_t* base, PlainSettings& settings) {
    const size_t end = kHeaderSize + std::min<size_t>(LE::loadU32(base + kSizeInUseOffset), kAreaSize);
    for (size_t p = kHeaderSize; p + kRecordHeaderSize <= end;) {
        const uint8_t* record = base + p;
        if (LE::loadU16(record) != kRecordMagic || LE::loadU16(record + 2) != fletcherOf(record + 4, 12)) {
            ++p;
            continue;
        }
        const size_t size = LE::loadU16(record + 10);
        const uint8_t* data = record + kRecordHeaderSize;
        p += kRecordHeaderSize + size;
        auto field = plain.byId.find(LE::loadU32(record + 4));
        if (p > end || field == plain.byId.end() || LE::loadU16(record + 8) != fletcherOf(data, size))
            continue;
        const PlainField& f = plain.fields[field->second];
        if (size < DevmodeField::numericSize(f.type))
            continue;
        switch (f.type) {
        case DevmodeField::Signed:
            settings[f.name] = LE::loadI32(data);
            break;
        case DevmodeField::Real:
            settings[f.name] = LE::loadDouble(data);
            break;
        case DevmodeField::String:
            settings[f.name] = std::string(reinterpret_cast<const char*>(data), size);
            break;
        default: {
            auto option = f.optionOf.find(LE::loadU32(data));
            settings[f.name] = option == f.optionOf.end() ? std::string() : option->second;
        }
        }
    }
}

// A record for each field the settings hold, then the block's header.
void writeBlock(const PlainFields& plain, const PlainSettings& settings, uint8_t* base) {
    size_t p = kHeaderSize;
    uint8_t data[256];
    for (const PlainField& f : plain.fields) {
        auto setting = settings.find(f.name);
        if (setting == settings.end())
            continue;
        size_t size = 4;
        if (const auto* text = std::get_if<std::string>(&setting->second);
            text && f.type == DevmodeField::String) {
            size = std::min(text->size(), sizeof data);
            std::memcpy(data, text->data(), size);
        } else if (text) {
            auto value = f.valueOf.find(*text);
            LE::storeU32(data, value == f.valueOf.end() ? 0 : value->second);
        } else if (const auto* real = std::get_if<double>(&setting->second)) {
            LE::storeDouble(data, *real);
            size = 8;
        } else {
            LE::storeU32(data, static_cast<uint32_t>(std::get<int32_t>(setting->second)));
        }
        if (kSize - p < kRecordHeaderSize + size)
            break;
        uint8_t* record = base + p;
        LE::storeU16(record, kRecordMagic);
        LE::storeU32(record + 4, f.id);
        LE::storeU16(record + 10, static_cast<uint16_t>(size));
        LE::storeU16(record + 12, static_cast<uint16_t>(f.type));
        LE::storeU16(record + 14, 0);
        std::memcpy(record + kRecordHeaderSize, data, size);
        LE::storeU16(record + 8, fletcherOf(record + kRecordHeaderSize, size));
        LE::storeU16(record + 2, fletcherOf(record + 4, 12));
        p += kRecordHeaderSize + size;
    }
    LE::storeU32(base, kSize);
    LE::storeU32(base + 4, kSignature);
    LE::storeU32(base + 8, kVersion);
    LE::storeU32(base + kSizeInUseOffset, static_cast<uint32_t>(p - kHeaderSize));
    LE::storeU32(base + kChecksumOffset, genChecksum(reinterpret_cast<const char*>(base), kChecksumOffset));
}

// The private block as readFrom and writeTo leave a copy of the fixture's DEVMODE.
std::vector<uint8_t> blockAfterReadAndWrite() {
    Fixture& f = fixture();
    std::vector<uint8_t> whole = f.whole;
    KestDevMode* block = QvTesting::blockIn(whole, QvTesting::blockOffsetIn(kCoreSize));
    PropertyManager settings;
    f.devmode->readFrom(QvTesting::devmodeIn(whole), block, nullptr, settings);
    f.devmode->writeTo(settings, nullptr, QvTesting::devmodeIn(whole), block);
    return std::vector<uint8_t>(block->bytes, block->bytes + kSize);
}

void HandWritten(benchmark::State& state) {
    const PlainFields plain = plainFields(fieldRows());
    std::vector<uint8_t> whole = fixture().whole; // a copy of its own
    DEVMODEW* publicPart = QvTesting::devmodeIn(whole);
    KestDevMode* block = QvTesting::blockIn(whole, QvTesting::blockOffsetIn(kCoreSize));
    size_t settingsCount = 0;
    for (auto _ : state) {
        PlainSettings settings;
        readBlock(plain, block->bytes, settings);
        readPublic(*publicPart, settings);
        writeBlock(plain, settings, block->bytes);
        writePublic(settings, *publicPart);
        settingsCount = settings.size();
        benchmark::ClobberMemory();
    }
    state.counters["settings"] = static_cast<double>(settingsCount);
    // 1 when the hand-written write gives the private block byte for byte as writeTo does.
    state.counters["same block"] =
        std::equal(block->bytes, block->bytes + kSize, blockAfterReadAndWrite().begin()) ? 1 : 0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * whole.size()));
}

} // namespace

BENCHMARK(ReadAndWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandWritten)->Unit(benchmark::kMicrosecond);
BENCHMARK(Memcpy)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("readFrom + writeTo of a whole DEVMODE (300 fields) / a hand-written read and write "
                     "of the same fields",
                     "ReadAndWrite", "HandWritten");
        r.printRatio("  (extra) readFrom + writeTo / memcpy of its bytes", "ReadAndWrite", "Memcpy");
    });
}
