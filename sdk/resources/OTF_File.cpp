#include "resources/OTF_File.h"

#include "resources/ContentTypes.h"
#include "resources/FontBytes.h"
#include "resources/FontResource.h"

#include <algorithm>
#include <set>

namespace {

const int kObfuscatedFlag = 0x20;

} // namespace

OTF_File::OTF_File(const char* partName, char* bytes, unsigned long length) : name(partName ? partName : "") {
    const bool obfuscated = getContentsType(partName, 0x60) == kObfuscatedFlag;
    valid = loadData(reinterpret_cast<const unsigned char*>(bytes), length, obfuscated);
    for (const Qvist::SmartPtr<OTF_Table>& table : tables.tables)
        for (unsigned char c : table->tag)
            if (c < 0x20 || c > 0x7E)
                valid = false;
}

OTF_File::~OTF_File() = default;

bool OTF_File::Load(char* bytes, unsigned long length) {
    return loadData(reinterpret_cast<const unsigned char*>(bytes), length, false);
}

bool OTF_File::loadData(const unsigned char* bytes, size_t length, bool obfuscated) {
    fonts.clear();
    tables.clear();
    data = bytes;
    size = bytes ? length : 0;
    headerSize = std::min<size_t>(size, sizeof header);
    std::copy(bytes, bytes + headerSize, header);
    if (obfuscated) {
        // The key comes from the GUID that names the part; a name that is none cannot be read.
        if (headerSize < 32 || !Qvist::FontResource::unobfuscateData(header, name))
            return false;
    }
    const FontBytes view(header, headerSize);
    const std::optional<uint32_t> signature = view.u32(0);
    if (!signature)
        return false;
    if (*signature == 0x74746366) { // "ttcf"
        const uint32_t count = view.u32(8).value_or(0);
        // Every member's offset must be in the header that was read.
        if (count == 0 || 12 + 4 * static_cast<uint64_t>(count) > headerSize)
            return false;
        if (view.u32(4) == 0x00020000u && view.u32(12 + 4 * count) == 0x44534947u) { // "DSIG"
            const uint32_t dsigLength = view.u32(16 + 4 * count).value_or(0),
                           dsigAt = view.u32(20 + 4 * count).value_or(0);
            if (dsigAt <= size && dsigLength <= size - dsigAt) {
                const unsigned char tag[4] = {'D', 'S', 'I', 'G'};
                tables.findOrAdd(data + dsigAt, dsigLength, tag);
            }
        }
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t at = view.u32(12 + 4 * i).value_or(0);
            fonts.push_back(std::make_unique<OTF_Font>(data, size, header, headerSize, at, &tables));
        }
        return true;
    }
    if (*signature == 0x00010000u || *signature == 0x4F54544Fu) { // "OTTO"
        fonts.push_back(std::make_unique<OTF_Font>(data, size, header, headerSize, 0, &tables));
        return true;
    }
    return false;
}

int OTF_File::getFontIndexByNameA(char* wanted, size_t length) {
    for (int i = 0; i < getNumFonts(); ++i)
        if (fonts[static_cast<size_t>(i)]->hasNameA(wanted, static_cast<int>(length)))
            return i;
    return -1;
}

int OTF_File::getFontIndexByNameW(wchar_t* wanted, size_t length) {
    if (length > 1024)
        return -1;
    // Each unit in big-endian order, as the name table holds it.
    std::vector<wchar_t> bigEndian(length);
    for (size_t i = 0; i < length; ++i) {
        const auto unit = static_cast<uint16_t>(wanted[i]);
        bigEndian[i] = static_cast<wchar_t>(static_cast<uint16_t>(unit << 8 | unit >> 8));
    }
    for (int i = 0; i < getNumFonts(); ++i)
        if (fonts[static_cast<size_t>(i)]->hasNameW(bigEndian.data(), static_cast<int>(length)))
            return i;
    return -1;
}

unsigned short OTF_File::CMap(unsigned short code, int fontIndex) {
    OTF_Font* f = font(fontIndex);
    return f ? f->CMap(code) : 0;
}

int OTF_File::registerCharID(unsigned short code, int fontIndex) {
    OTF_Font* f = font(fontIndex);
    if (!f)
        return 0;
    f->markUsed(code);
    const int result = registerGlyphID(f->CMap(code), fontIndex);
    valid = f->isValid();
    return result;
}

int OTF_File::registerGlyphID(unsigned short glyph, int fontIndex) {
    OTF_Font* f = font(fontIndex);
    if (!f || !f->hasGlyph(glyph))
        return 0;
    // Depth first, each glyph expanded once: a composite that refers to itself, directly or
    // through others, ends. A glyph's result is its last component's, or its own registration.
    struct Frame {
        std::vector<unsigned short> components;
        size_t next = 0;
        int result = 0;
    };
    std::set<unsigned short> expanded;
    std::vector<Frame> stack;
    int result = 0;
    auto enter = [&](unsigned short id) {
        Frame frame;
        frame.result = markUsed(id) ? 1 : 0;
        if (expanded.insert(id).second) {
            int count = 0;
            unsigned short* parts = f->getCompositeGlyphSubGlyphs(id, &count);
            for (int i = 0; i < count; ++i)
                if (f->hasGlyph(parts[i]))
                    frame.components.push_back(parts[i]);
            delete[] parts;
        }
        stack.push_back(std::move(frame));
    };
    enter(glyph);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.components.size()) {
            enter(top.components[top.next++]);
            continue;
        }
        result = top.result;
        stack.pop_back();
        if (!stack.empty())
            stack.back().result = result;
    }
    return result;
}

int OTF_File::getNumGlyphs() {
    if (!valid)
        return 0;
    for (const std::unique_ptr<OTF_Font>& f : fonts)
        if (int count = f->numGlyphs())
            return count;
    return 0;
}

char* OTF_File::subSet(int* glyphs, int n) {
    OTF_Font* f = font(0);
    if (!f)
        return nullptr;
    unsigned char* out = f->subSet(glyphs, n);
    valid = f->isValid();
    return reinterpret_cast<char*>(out);
}

size_t OTF_File::getNewFileSize() {
    OTF_Font* f = font(0);
    return f ? f->getReducedFileSize() : 0;
}

char* OTF_File::getTTFData(int fontIndex, unsigned long* length) {
    OTF_Font* f = font(fontIndex);
    return f ? reinterpret_cast<char*>(f->getTTFData(length)) : nullptr;
}

bool OTF_File::getTTFData(int fontIndex, Qvist::SmartPtr<Qvist::BackingStore> store) {
    OTF_Font* f = font(fontIndex);
    return f && f->writeToStore(store);
}
