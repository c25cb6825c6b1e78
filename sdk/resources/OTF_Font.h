// One font of a font file (a single TrueType or OpenType font, or one member of a collection):
// its table directory over the file's shared tables, its character maps, names and glyph
// locations, the register of the character codes used with it, and its output as a standalone
// font or as a subset that keeps every glyph id. Every offset and length taken from the font is
// checked against the file before use; the caller's bytes and the shared tables are never
// written.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "resources/FontBytes.h"
#include "resources/OTF_Table.h"
#include "resources/OTF_UsedReg.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class OTF_Font : public OTF_UsedReg {
public:
    // The font whose offset table is at `offset` of `data`; `header` is the file's first bytes as
    // the directories are read (de-obfuscated), `headerSize` of them.
    OTF_Font(const unsigned char* data, size_t size, const unsigned char* header, size_t headerSize,
             size_t offset, OTF_TableReg* tables);
    ~OTF_Font() override;

    // Reads the table directory at `offset`; always 0.
    int Load(const unsigned char* data, unsigned long offset, OTF_TableReg* tableRegister);
    bool isValid() const { return valid; }
    // The glyph of the code in the first character map that maps it; 0 when none does.
    unsigned short CMap(unsigned short code) const;
    bool hasNameA(const char* name, int length) const;
    bool hasNameW(const wchar_t* nameBigEndian, int length) const;
    // The glyph ids a composite glyph refers to (a new array the caller deletes with delete[]);
    // null with count 0 for a simple glyph or one the font does not hold.
    unsigned short* getCompositeGlyphSubGlyphs(unsigned short glyph, int* count);
    // Whether the glyph lies within numGlyphs and within what loca and glyf hold.
    bool hasGlyph(int glyph) const { return glyphRange(glyph).has_value(); }
    int numGlyphs() const;

    // A new font file with outlines for glyph 0 and the ascending `glyphs` only, every id up to
    // the highest kept; from the global allocation operator; null when the font is not valid for
    // a subset (it lacks head, maxp, glyf or loca).
    unsigned char* subSet(const int* glyphs, int n);
    size_t getReducedFileSize() const { return reducedSize; }
    // The font as a standalone file, from QvistMalloc.
    unsigned char* getTTFData(unsigned long* size);
    bool writeToStore(Qvist::SmartPtr<Qvist::BackingStore> store);

private:
    // The file's bytes through the de-obfuscated view of its first bytes.
    std::optional<uint16_t> view16(size_t offset) const;
    std::optional<uint32_t> view32(size_t offset) const;
    FontBytes bytesOf(const Qvist::SmartPtr<OTF_Table>& table) const;
    void chooseSubtables();
    unsigned short lookup(const FontBytes& subtable, unsigned short code) const;
    // The glyph's bytes in glyf: offset and length.
    std::optional<std::pair<uint32_t, uint32_t>> glyphRange(int glyph) const;
    bool shortLoca() const;
    // The font's tables in directory order with the contents given in place of theirs; checksums
    // and head's checkSumAdjustment worked out afresh.
    std::vector<uint8_t>
    write(const std::vector<std::pair<const OTF_Table*, std::vector<uint8_t>>>& replaced) const;

    const unsigned char* data_;
    size_t fileSize;
    const unsigned char* header_;
    size_t headerSize_;
    size_t offsetTable = 0;
    int numTables = 0;
    std::vector<Qvist::SmartPtr<OTF_Table>> tables;
    Qvist::SmartPtr<OTF_Table> cmap, maxp, loca, glyf, head, hhea, vhea, name, hmtx, vmtx;
    std::vector<FontBytes> subtables;
    size_t reducedSize = 0;
    bool valid = true;
};
