// Any bytes as a font file for the subsetter: the first byte picks the part name (a plain font,
// an obfuscated part under a GUID name, a collection), the rest is the file. A fixed text is
// registered with every font, the first font subset to the glyphs registered, and every font
// written whole; the name goes through the content-type functions. Outputs must be font files
// of the font's tables that stay within their own bytes.
#include "resources/ContentTypes.h"
#include "resources/OTF_File.h"

#include "core/Memory.h"
#include "fuzz/support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace {

const char* const kNames[] = {"Resources/Fonts/font.ttf",
                              "Resources/Fonts/0B1C2D3E-4F50-6172-8394-A5B6C7D8E9F0.odttf",
                              "Resources/Fonts/faces.TTC"};

uint32_t be32(const char* p) {
    return uint32_t(uint8_t(p[0])) << 24 | uint32_t(uint8_t(p[1])) << 16 | uint32_t(uint8_t(p[2])) << 8 |
           uint8_t(p[3]);
}

// An output holds its offset table and directory, and every table within its bytes.
void checkFont(const char* bytes, size_t size) {
    QvFuzz::check(size >= 12);
    const size_t tables = size_t(uint8_t(bytes[4])) << 8 | uint8_t(bytes[5]);
    QvFuzz::check(12 + 16 * tables <= size);
    for (size_t i = 0; i < tables; ++i) {
        const uint64_t at = be32(bytes + 12 + 16 * i + 8), length = be32(bytes + 12 + 16 * i + 12);
        QvFuzz::check(at + length <= size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const char* name = kNames[data[0] % 3];
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* type = nullptr;
    getContentsTypeStr(&type, name);
    getDefaultContentsType(getDefaultContentsTypeByName(name));

    OTF_File file(name, bytes.data(), bytes.size());
    const int fonts = file.getNumFonts() < 4 ? file.getNumFonts() : 4;
    for (int f = 0; f < fonts; ++f)
        for (char c : std::string("Hello, World! \xE9"))
            file.registerCharID(static_cast<unsigned char>(c), f);
    std::vector<int> glyphs(size_t(file.get_nUsed()));
    file.getUsedGlyphs(glyphs.data());
    if (char* subset = file.subSet(glyphs.data(), int(glyphs.size()))) {
        checkFont(subset, file.getNewFileSize());
        ::operator delete(subset);
    }
    for (int f = 0; f < fonts; ++f) {
        unsigned long length = 0;
        if (char* whole = file.getTTFData(f, &length)) {
            checkFont(whole, length);
            QvistFree(whole);
        }
    }
    return 0;
}
