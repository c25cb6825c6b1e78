// A font file for the font subsetter: a single TrueType or OpenType font, a TrueType collection
// or an obfuscated XPS font part (".odttf"), over the caller's bytes, which must outlive it and
// are never written. It registers the glyphs a document uses (with the components of composite
// glyphs) and gives a subset of its first font that keeps every glyph id, or any font whole.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "resources/OTF_Font.h"
#include "resources/OTF_Table.h"
#include "resources/OTF_UsedReg.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class OTF_File : public OTF_UsedReg {
public:
    OTF_File(const char* partName, char* data, unsigned long size);
    ~OTF_File() override;

    bool isValid() const { return valid; }
    // Loads the bytes as they are (no de-obfuscation) in place of the fonts loaded before.
    bool Load(char* data, unsigned long size);
    int getFontIndexByNameA(char* name, size_t length);
    int getFontIndexByNameW(wchar_t* name, size_t length);
    // Registers the code with the font and its glyph (0 when unmapped) with the file.
    int registerCharID(unsigned short code, int fontIndex);
    // Registers the glyph and, for a composite glyph, its components. A glyph the font does not
    // hold is not registered (0).
    int registerGlyphID(unsigned short glyph, int fontIndex);
    unsigned short CMap(unsigned short code, int fontIndex);
    int getNumGlyphs();
    int getNumFonts() const { return static_cast<int>(fonts.size()); }
    const OTF_TableReg& getTables() const { return tables; }

    // A subset of the first font to the ascending glyphs; null when it is not valid for one.
    char* subSet(int* glyphs, int n);
    size_t getNewFileSize();
    char* getTTFData(int fontIndex, unsigned long* size);
    bool getTTFData(int fontIndex, Qvist::SmartPtr<Qvist::BackingStore> store);

    const char* get_FontUri() { return nullptr; }
    const char* get_FontUri_DEPRECATED() { return nullptr; }
    int writeFont() { return 0; }

private:
    bool loadData(const unsigned char* bytes, size_t length, bool obfuscated);
    OTF_Font* font(int index) {
        return index >= 0 && index < getNumFonts() ? fonts[static_cast<size_t>(index)].get() : nullptr;
    }

    std::vector<std::unique_ptr<OTF_Font>> fonts;
    OTF_TableReg tables;
    std::string name;
    const unsigned char* data = nullptr;
    unsigned char header[1024] = {};
    size_t headerSize = 0;
    size_t size = 0;
    bool valid = true;
};
