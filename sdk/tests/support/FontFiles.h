// Fonts for the font tests: the installed test fonts, a reader of sfnt files that checks their
// checksums on its own, and the font tools' independent reading of a written font.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/Command.h"
#include "testing/PlatformRoot.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace QvTesting {

inline const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::string kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// A CFF OpenType font and the Type 1 program of the same face.
inline const std::string kNimbusSansOtf = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
inline const std::string kNimbusSansType1 = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Qvist::SmartPtr<Qvist::BackingStore> fontStore(const std::string& path) {
    return storeWithText(fileBytes(path));
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline uint32_t beU32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint8_t(b[at + 3]);
}
inline uint16_t beU16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(uint8_t(b[at]) << 8 | uint8_t(b[at + 1]));
}
inline int16_t beI16(const std::string& b, size_t at) {
    return static_cast<int16_t>(beU16(b, at));
}

// A face the font library opens on its own over a copy of the bytes.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int error = 0;
    explicit FreeTypeFace(std::string bytes) : bytes_(std::move(bytes)) {
        FT_Init_FreeType(&library);
        error = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                                   FT_Long(bytes_.size()), 0, &face);
        if (error)
            face = nullptr;
    }
    ~FreeTypeFace() {
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

private:
    std::string bytes_;
};

// The directory of an sfnt file and its tables' bytes.
struct SfntFile {
    struct Table {
        std::string tag;
        uint32_t checksum = 0;
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    std::string bytes;
    uint16_t numTables = 0, searchRange = 0, entrySelector = 0, rangeShift = 0;
    std::vector<Table> tables;

    explicit SfntFile(std::string file) : bytes(std::move(file)) {
        if (bytes.size() < 12)
            return;
        numTables = beU16(bytes, 4);
        searchRange = beU16(bytes, 6);
        entrySelector = beU16(bytes, 8);
        rangeShift = beU16(bytes, 10);
        for (size_t i = 0; i < numTables && 12 + 16 * (i + 1) <= bytes.size(); ++i) {
            const size_t at = 12 + 16 * i;
            tables.push_back(
                {bytes.substr(at, 4), beU32(bytes, at + 4), beU32(bytes, at + 8), beU32(bytes, at + 12)});
        }
    }
    const Table* find(const std::string& tag) const {
        for (const Table& t : tables)
            if (t.tag == tag)
                return &t;
        return nullptr;
    }
    std::string table(const std::string& tag) const {
        const Table* t = find(tag);
        return t && t->offset + uint64_t(t->length) <= bytes.size() ? bytes.substr(t->offset, t->length) : "";
    }
    std::vector<std::string> tags() const {
        std::vector<std::string> out;
        for (const Table& t : tables)
            out.push_back(t.tag);
        return out;
    }

    // Sums the bytes word by word, the last word padded with zero bytes.
    static uint32_t sum(const std::string& b) {
        uint32_t total = 0;
        for (size_t i = 0; i < b.size(); i += 4) {
            uint32_t word = 0;
            for (size_t k = 0; k < 4; ++k)
                word = word << 8 | (i + k < b.size() ? uint8_t(b[i + k]) : 0);
            total += word;
        }
        return total;
    }
    // What does not hold of the checksums, one line each: every table's against the
    // directory (head's taken with checkSumAdjustment 0), and the whole file's sum against
    // the magic. Empty when all hold.
    std::vector<std::string> checksumFaults() const {
        std::vector<std::string> faults;
        for (const Table& t : tables) {
            std::string data = table(t.tag);
            if (t.tag == "head" && data.size() >= 12)
                data.replace(8, 4, std::string(4, '\0'));
            if (sum(data) != t.checksum)
                faults.push_back(t.tag + " checksum");
            if (t.offset % 4)
                faults.push_back(t.tag + " offset not on a 4-byte boundary");
        }
        if (sum(bytes) != 0xB1B0AFBA)
            faults.push_back("checkSumAdjustment");
        return faults;
    }
};

// The font tools' reading of a font file: the tables they read, one tag a line, then "sums ok"
// when every table checksum and the file's sum hold, or the error they stopped on. The font is
// first dumped whole with ttx.
inline CommandResult fontToolsCheck(const std::string& bytes, const std::string& name = "check.ttf") {
    const std::string path = currentRoot() + "/" + name;
    writeFile(path, bytes);
    CommandResult dump = run("ttx -q -o '" + path + ".ttx' '" + path + "' 2>&1");
    if (dump.status != 0)
        return dump;
    return run("/usr/bin/python3 '" + sourceDir() + "/sdk/tests/support/fonttools_check.py' '" + path +
               "' 2>&1");
}

} // namespace QvTesting
