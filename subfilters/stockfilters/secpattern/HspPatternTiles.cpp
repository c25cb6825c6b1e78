#include "secpattern/HspPatternTiles.h"

#include "secpattern/HspModelCodes.h"

#include "NumberText.h"
#include "core/File.h"
#include "core/LittleEndian.h"
#include "services/Archive.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace Qvist::Stock {
namespace {

// One counter for each name of tile, for the life of the process.
std::atomic<uint32_t> bitonalTiles{0}, greyTiles{0}, landscapeTiles{0};

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string text(const SubfilterCore& filter, const char* name) {
    return static_cast<std::string>(filter.getJob(name));
}

bool isDot(const std::string& pattern, uint32_t row, uint32_t column) {
    const uint8_t byte = static_cast<uint8_t>(pattern[row * (HspPatternTiles::kTileSize / 8) + column / 8]);
    return (byte >> (7 - column % 8)) & 1;
}

} // namespace

HspPatternTiles::HspPatternTiles(const SubfilterCore& filter) : filter_(filter) {}

std::string HspPatternTiles::entryName() const {
    const int number = int(filter_.getJob("HspPattern")) + 1;
    return "hspbin/" + hspModelCode(filter_) + (number < 10 ? "0" : "") + intToString(number) + ".bin";
}

SmartPtr<BackingStore> HspPatternTiles::loadPatternStore() {
    const std::string entry = entryName();
    if (patternStore && entry == entry_)
        return patternStore;
    const File folder(std::wstring(filter_.getJob("orvelle.driver.path")));
    const File zip = folder.join(std::wstring(filter_.getJob("orvelle.ui.archive.prefix")) + L"hsp.zip");
    SmartPtr<Services::Archive> archive(new Services::Archive(zip));
    archive->load();
    patternStore = archive->read(entry);
    entry_ = entry;
    return patternStore;
}

uint32_t HspPatternTiles::recordNumber(bool firstOfPair) const {
    if (hspHasDensityPair(text(filter_, "ModelSelection")))
        return firstOfPair ? 2 * uint32_t(int(filter_.getJob("HspVisibleDensity"))) + 6
                           : 2 * uint32_t(int(filter_.getJob("HspInvisibleDensity"))) + 7;
    const uint32_t d = uint32_t(int(filter_.getJob("HspDensity")));
    return firstOfPair ? 2 * d : 2 * d + 1;
}

HspPatternTiles::TileKind HspPatternTiles::kindFor(bool landscape) const {
    if (landscape)
        return TileKind::Landscape;
    const std::string pdl = text(filter_, "OutputPDL");
    if ((pdl == "PCLXL" && text(filter_, "Color") != "Black-White") || pdl == "PS")
        return TileKind::Bitonal;
    return bool(filter_.getJob("HspOverlay")) ? TileKind::GreyAlpha : TileKind::Grey;
}

SmartPtr<RawImage> HspPatternTiles::makePatternTile(bool firstOfPair, bool landscape) {
    SmartPtr<BackingStore> store = loadPatternStore();
    if (!store)
        return nullptr;
    return makeTile(decodeHexText(readRecord(*store, recordNumber(firstOfPair))), kindFor(landscape));
}

std::string HspPatternTiles::decodeHexText(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i + 1 < text.size();) {
        const int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            ++i;
            continue;
        }
        bytes += static_cast<char>(high << 4 | low);
        i += 2;
    }
    return bytes;
}

std::string HspPatternTiles::readRecord(BackingStore& entry, uint32_t number) {
    const size_t size = entry.size();
    entry.seekStart(0);
    for (uint32_t record = 0;; ++record) {
        uint8_t head[5] = {};
        if (entry.tell() + 5 > size || entry.read(reinterpret_cast<char*>(head), 5) != 5)
            return {};
        // A length is never taken past what the entry has left.
        const size_t length = std::min<size_t>(LittleEndian::loadU32(head + 1), size - entry.tell());
        if (record == number) {
            std::string pattern(length, '\0');
            pattern.resize(entry.read(pattern.data(), length));
            return pattern;
        }
        entry.seekCurrent(static_cast<int64_t>(length));
    }
}

SmartPtr<RawImage> HspPatternTiles::makeTile(const std::string& decoded, TileKind kind) {
    std::string pattern = decoded.substr(0, kPatternBytes);
    pattern.resize(kPatternBytes, '\0'); // what the record lacks is paper
    const bool landscape = kind == TileKind::Landscape;
    std::atomic<uint32_t>& counter = kind == TileKind::Bitonal ? bitonalTiles
                                     : landscape               ? landscapeTiles
                                                               : greyTiles;
    const std::string name =
        (landscape ? "hsppatland" : "hsppat") + std::to_string(counter.fetch_add(1)) + ".rim";
    SmartPtr<RawImage> image(new RawImage(name, size_t(0)));
    image->setWidth(kTileSize);
    image->setHeight(kTileSize);
    const int components = kind == TileKind::GreyAlpha ? 2 : 1;
    image->setComponents(components);
    image->setBPC(kind == TileKind::Bitonal ? 1 : 8);
    image->setColourMode(kind == TileKind::GreyAlpha ? GrayAlpha : Gray);
    image->writeHeader();
    if (kind == TileKind::Bitonal) {
        for (char& byte : pattern)
            byte = static_cast<char>(~byte);
        image->writeImageData(reinterpret_cast<const unsigned char*>(pattern.data()), pattern.size());
        return image;
    }
    std::vector<unsigned char> pixels(size_t(kTileSize) * kTileSize * components);
    unsigned char* at = pixels.data();
    for (uint32_t row = 0; row < kTileSize; ++row) {
        for (uint32_t column = 0; column < kTileSize; ++column) {
            const bool dot = landscape ? isDot(pattern, column, row) : isDot(pattern, row, column);
            *at++ = dot ? 0 : 255;
            if (components == 2)
                *at++ = dot ? 255 : 0;
        }
    }
    image->writeImageData(pixels.data(), pixels.size());
    return image;
}

} // namespace Qvist::Stock
